#pragma once
#include <QIcon>

namespace vandrel {

// The navigator's picture set, indexed by number as the programs use it. The programs'
// custom buttons switch between an "enabled" and a "disabled" picture of the same glyph.
namespace NavigatorImage {
constexpr int FilterEditor = 5;          // query editor's filter button, enabled
constexpr int FilterEditorOff = 6;
constexpr int FilterBrowser = 8;         // reporting browser's filter button, enabled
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
// The standard buttons: StandardBase + the NavigatorButton's number.
constexpr int StandardBase = 100;
} // namespace NavigatorImage

// The picture with that index; an index outside the set gets a plain button face, so a
// button is never blank.
QIcon navigatorImage(int index);
// True when the index names a picture of the set.
bool hasNavigatorImage(int index);

} // namespace vandrel
