#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vdb {

// A bind-variable marker (":NAME" or ":1") found in a statement's text.
struct Marker {
    QString name;  // upper case, without the colon
    int start = 0; // offset of the colon
    int length = 0; // colon included
};

// Finds the markers of a statement, in text order (repeats included). Markers inside
// string literals, quoted identifiers and comments are not markers, nor are "::" and ":=".
QList<Marker> scanMarkers(const QString &sql);

// The distinct marker names in order of first occurrence.
QStringList markerNames(const QList<Marker> &markers);

// Replaces every marker with the text the function returns for it.
QString rewriteMarkers(const QString &sql, const QList<Marker> &markers,
                       const std::function<QString(const Marker &)> &replacement);

// The 1-based line and column of a 0-based character offset.
struct TextPosition {
    int line = 0;
    int column = 0;
};
TextPosition positionOfOffset(const QString &text, int offset);

} // namespace vdb
