#include "TreeImageRules.h"

#include <QHash>

namespace hub {

const QStringList &leafFolderTexts()
{
    static const QStringList texts{
        QStringLiteral("Table Data"),
        QStringLiteral("View Data"),
        QStringLiteral("Snapshot Data"),
        QStringLiteral("Table Definition"),
        QStringLiteral("Table Script"),
        QStringLiteral("Index Script"),
        QStringLiteral("Application Table Description"),
        QStringLiteral("Application Columns"),
        QStringLiteral("Descriptive Flexfields"),
        QStringLiteral("Application Table Joins"),
        QStringLiteral("Statistics"),
        QStringLiteral("Constraints"),
    };
    return texts;
}

bool isLeafFolder(const QString &text) { return leafFolderTexts().contains(text); }

namespace {

struct ImageRule {
    int image;
    QStringList texts;
};

// The rules in the order they apply: a text named by a later rule takes that rule's
// picture ("Snapshots" is named twice and ends with 24).
const QList<ImageRule> &imageRules()
{
    static const QList<ImageRule> rules{
        {3, {"Tables", "Table Data", "TABLE", "Snapshots", "Snapshot Data", "View Data"}},
        {4, {"Table Definition", "Application Table Description"}},
        {25, {"Table Script", "Index Script"}},
        {26, {"Arguments"}},
        {27, {"Objects"}},
        {5, {"Columns", "CONSTRAINT COLUMN", "Application Columns"}},
        {6, {"Statistics", "FUNCTION", "Functions"}},
        {7, {"Application Table Joins"}},
        {8, {"INDEX", "Indexes"}},
        {9, {"Descriptive Flexfields"}},
        {10, {"Triggers", "TRIGGER"}},
        {11, {"Constraints"}},
        {12, {"Referenced By", "References"}},
        {13, {"SEQUENCE", "Sequences"}},
        {14, {"Primary Key", "PRIMARY KEY", "UNIQUE KEY", "FOREIGN KEY", "CHECK CONSTRAINT", "Foreign Key References",
              "Unique Keys", "Foreign Keys"}},
        {15, {"Views", "VIEW"}},
        {16, {"PROCEDURE", "PACKAGE PROCEDURE", "Procedures"}},
        {19, {"PACKAGE BODY", "Package Bodies"}},
        {20, {"PACKAGE", "Packages"}},
        {21, {"TYPE BODY", "Type Bodies"}},
        {22, {"TYPE", "Types"}},
        {23, {"INDEX COLUMN"}},
        {24, {"Snapshots", "SNAPSHOT"}},
    };
    return rules;
}

// The outcome of the rules per text, built once: applying them in order and keeping the
// last match gives the same picture as looking the text up here.
const QHash<QString, int> &imageByText()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> result;
        for (const ImageRule &rule : imageRules())
            for (const QString &text : rule.texts)
                result.insert(text, rule.image);
        return result;
    }();
    return table;
}

} // namespace

int treeImageIndex(const QString &text, int current)
{
    return imageByText().value(text, current);
}

} // namespace hub
