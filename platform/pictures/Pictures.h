#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// The pictures of every program, by role. Each role names one picture of the Breeze icon
// set (LGPL; the SVG files the roles use are kept in platform/pictures/breeze and compiled
// into the library, so nothing is read from the system's icon themes at run time). No
// program draws a picture of its own: a button, a tree node, a tab or a window asks for
// the role it shows.
//
//   button->setIcon(vandrel::icon(vandrel::Role::Connect));
//   label->setPixmap(vandrel::picture(vandrel::Role::Table));       // 16 pixels
//   window->setWindowIcon(vandrel::icon(vandrel::Role::QueryEditor));
//
// An icon renders its SVG for each size and device pixel ratio it is asked for, choosing
// the drawing the set made for the size nearest to the pixels needed (16, 22, 32 or 48),
// so pictures stay crisp on a high-density screen. A disabled widget shows the style's
// greyed form of the same picture.
//
// The numbered image lists of the programs (a navigator's image 51, the schema tree's
// image 20, a tab's image n) are kept in PictureLists.h: each number is a key of a role.
namespace vandrel {

enum class Role {
    // Commands of tool bars and buttons.
    Connect, Disconnect, Close, Exit, Stop, Run, Explain, Export, ExportExcel, Print, Preview,
    Options, Help, Information, New, Open, Save, SaveAs, SaveToDatabase, Refresh,
    Find, FindAgain, Replace, Cut, Copy, Paste, Undo, Redo, GoToLine, LineNumbers, Margin,
    Font, Color, MultiOrg, Filter, Next, Previous, Add, Remove, Search, MoveUp, MoveDown,
    Delete, Ok, Cancel,
    // The schema tree's bar.
    ShowTree, Expand, Collapse, CollapseAll,
    // Tools and programs started from the workbench's tool bars.
    SqlWindow, SqlPlus, Sessions, SqlArea, ActiveSql, FormsDesigner, ReportsDesigner,
    Telnet, Netterm, Ftp, ConcurrentRunning, ConcurrentTiming, ConcurrentRegistration,
    SmartClient, Gldi, Word, Excel, Notepad, Write, HelpFiles, Calculator, NetworkSettings,
    FileExplorer, CommandWindow, TaskManager, Archiver, RegistryEditor, WebBrowser, Mail,
    // The programs of the suite (window icons, and the buttons that start them).
    Workbench, QueryEditor, JoinBuilder, ReportingBrowser, ReportRunner, Installer,
    // Database objects and folders (the schema tree, tabs, lists).
    Object, FolderClosed, FolderOpen, Table, Definition, Columns, Function, Statistics,
    Joins, Index, Flexfields, Trigger, Constraints, References, Sequence, Key, View,
    Procedure, Schema, Database, PackageBody, Package, TypeBody, Type, Argument, Snapshot,
    Script, Arguments, Objects, InvalidObject,
    // Record navigation and data sets (navigators, grids, query by example); the
    // navigators' next, prior, insert, delete, post and cancel are Next, Previous, Add,
    // Remove, Ok and Cancel.
    First, PriorPage, NextPage, Last, Edit, Bookmark, GoToBookmark, Locate, RecordView,
    EnterQuery, ExecuteQuery, RowSelect,
    // Pages, lists and states of the windows.
    SqlStatement, Graph, TkProf, Working, Complete, SearchWord, ModuleAccess, Report,
    JoinClause, JoinClauseOff, NumberField, TextField, DateField,
    // A picture for a number no list knows, so that a button is never blank.
    Missing,
};

// Every role, in declaration order.
const QList<Role> &allRoles();

// The role's name as written above ("Connect"), for messages and tests.
QString roleName(Role role);

// The file of the set the role shows, e.g. "actions/network-connect" (context and name;
// the library holds that file in each size the set draws it).
QString roleFile(Role role);

// The role's picture, in every size.
QIcon icon(Role role);

// The role's picture at `size` logical pixels for the application's device pixel ratio
// (the pixmap carries that ratio, so a label shows it at `size`).
QPixmap picture(Role role, int size = 16);

// The same picture greyed, for the "off" pictures of numbered lists: its normal mode
// looks as the picture does on a disabled button.
QIcon greyedIcon(Role role);

} // namespace vandrel
