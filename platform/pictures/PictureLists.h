#pragma once
#include "Pictures.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <optional>

// The numbered image lists of the programs. A window that shows "image 51" or gives a
// tree node "image 20" keeps that number; the number is a key of a role here, so the
// programs' rules stay as they are and the pictures come from one place.
//
//   label->setPixmap(vandrel::listPicture(vandrel::PictureList::SchemaTree, 20));
//   button->setIcon(vandrel::listIcon(vandrel::PictureList::Navigator, 51));
//
// An "off" picture of a list (a navigator's disabled button images 6, 9, 11, 48 to 50,
// 53) is its role's greyed icon.
namespace vandrel {

enum class PictureList {
    // The navigators' buttons (query editor, workbench, reporting browser): the custom
    // buttons' numbers below, and NavigatorImage::StandardBase + the standard button's
    // number, in the navigators' usual order (first, prior page, prior, next, next page,
    // last, insert, delete, edit, post, cancel, refresh, bookmark, go to bookmark,
    // locate, search, record view).
    Navigator,
    SchemaTree,      // the workbench tree's node images 0 to 27 (see hub/tree/TreeImageRules.h)
    SchemaTreeState, // its state images: 9, an object whose status is not VALID
    ObjectTabs,      // the workbench's object tabs 0 to 9, also its status glyphs
    QueryPages,      // the query editor's page glyphs: 0 to 4 by page, 7 the TkProf page
    ReportingTabs,   // the reporting browser's table tabs 0 to 8
    ReportingTerms,  // its search tree and status panel: 0 search word, 1 key, 2 descriptive flexfield
    JoinLists,       // the join builder's list icons: 0 table, 1 join, 2 output column, 3 join left out
    ExportFields,    // the export dialog's column types: 0 number, 1 text, 2 date
    ReportList,      // the report runner's list: 0 a report
};

// The navigators' picture numbers.
namespace NavigatorImage {
constexpr int FilterEditor = 5; // query editor's filter button, enabled
constexpr int FilterEditorOff = 6;
constexpr int FilterBrowser = 8; // reporting browser's filter button, enabled
constexpr int FilterBrowserOff = 9;
constexpr int Excel = 10;
constexpr int ExcelOff = 11;
constexpr int EnterQuery = 20;
constexpr int ExecuteQuery = 21;
constexpr int EnterQueryOff = 48;
constexpr int ExecuteQueryOff = 49;
constexpr int RecordViewOff = 50;
constexpr int RecordView = 51;
constexpr int Filter = 52;
constexpr int FilterOff = 53;
// The standard buttons: StandardBase + the button's number.
constexpr int StandardBase = 100;
constexpr int StandardCount = 17;
} // namespace NavigatorImage

// Every list, and the numbers each one knows, ascending.
const QList<PictureList> &allPictureLists();
QList<int> pictureNumbers(PictureList list);

// The role of a number of a list, none when the list does not know the number.
std::optional<Role> pictureRole(PictureList list, int number);
// True when the number stands for the greyed ("off") form of its role.
bool isGreyedPicture(PictureList list, int number);

// The picture of a number: its role's icon (greyed for an "off" number); a null icon when
// the list does not know the number.
QIcon listIcon(PictureList list, int number);
// The same at `size` logical pixels for the application's pixel ratio; null when unknown.
QPixmap listPicture(PictureList list, int number, int size = 16);

} // namespace vandrel
