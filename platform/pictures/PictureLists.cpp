// The numbered image lists as tables of number, role and whether the number is the
// greyed form of its role.
#include "PictureLists.h"

#include <QHash>

namespace vandrel {

namespace {

// One number of a list and the role it shows. `greyed` marks an "off" number, whose picture is the
// role's greyed icon; it defaults to false, so the tables below give it only for off numbers.
struct Entry {
    int number;
    Role role;
    bool greyed = false;
};

// The custom buttons are listed by their named numbers. The standard buttons follow at
// StandardBase + i, with `standard[i]` as the role; for example i = 3 gives StandardBase + 3,
// which shows Role::Next.
QList<Entry> navigatorEntries()
{
    using namespace NavigatorImage;
    QList<Entry> entries{
        {FilterEditor, Role::Filter},         {FilterEditorOff, Role::Filter, true},
        {FilterBrowser, Role::Filter},        {FilterBrowserOff, Role::Filter, true},
        {Excel, Role::ExportExcel},           {ExcelOff, Role::ExportExcel, true},
        {EnterQuery, Role::EnterQuery},       {ExecuteQuery, Role::ExecuteQuery},
        {EnterQueryOff, Role::EnterQuery, true}, {ExecuteQueryOff, Role::ExecuteQuery, true},
        {RecordViewOff, Role::RecordView, true}, {RecordView, Role::RecordView},
        {Filter, Role::Filter},               {FilterOff, Role::Filter, true},
    };
    // The array is sized by StandardCount, and the loop reads one role per index. The order must
    // follow the navigators' standard button order given for PictureList::Navigator.
    const Role standard[StandardCount] = {
        Role::First, Role::PriorPage, Role::Previous, Role::Next,     Role::NextPage,     Role::Last,
        Role::Add,   Role::Remove,    Role::Edit,     Role::Ok,       Role::Cancel,       Role::Refresh,
        Role::Bookmark, Role::GoToBookmark, Role::Locate, Role::Search, Role::RecordView,
    };
    for (int i = 0; i < StandardCount; ++i)
        entries.append({StandardBase + i, standard[i]});
    return entries;
}

// A list numbered from 0 in the order of its roles.
QList<Entry> numbered(std::initializer_list<Role> roles)
{
    // Each role is numbered with the list's size before it is appended. So {SearchWord, Key,
    // Flexfields} becomes 0, 1 and 2.
    QList<Entry> entries;
    for (Role role : roles)
        entries.append({int(entries.size()), role});
    return entries;
}

// Builds a new list on each call; table() calls it once per list. The final empty return is
// reached only for a value no case names, and it leaves every number of that list unknown.
QList<Entry> entriesOf(PictureList list)
{
    switch (list) {
    case PictureList::Navigator: return navigatorEntries();
    case PictureList::SchemaTree:
        return numbered({Role::Object,      Role::FolderClosed, Role::FolderOpen, Role::Table,     Role::Definition,
                         Role::Columns,     Role::Function,     Role::Joins,      Role::Index,     Role::Flexfields,
                         Role::Trigger,     Role::Constraints,  Role::References, Role::Sequence,  Role::Key,
                         Role::View,        Role::Procedure,    Role::Schema,     Role::Database,  Role::PackageBody,
                         Role::Package,     Role::TypeBody,     Role::Type,       Role::Argument,  Role::Snapshot,
                         Role::Script,      Role::Arguments,    Role::Objects});
    // This list knows only 9. Any other number gives no role and a null icon.
    case PictureList::SchemaTreeState: return {{9, Role::InvalidObject}};
    case PictureList::ObjectTabs:
        // Data, definition, column descriptions, statistics, joins, indexes, flexfields,
        // triggers, constraints, referenced by.
        return numbered({Role::Table, Role::Definition, Role::Columns, Role::Statistics, Role::Joins, Role::Index,
                         Role::Flexfields, Role::Trigger, Role::Constraints, Role::References});
    // The numbers 5 and 6 are left out here, so they are unknown, unlike the gapless lists made by
    // numbered().
    case PictureList::QueryPages:
        // SQL statement, data, statistics, graph, explain plan; 7 the TkProf page.
        return {{0, Role::SqlStatement}, {1, Role::Table},   {2, Role::Statistics},
                {3, Role::Graph},        {4, Role::Explain}, {7, Role::TkProf}};
    case PictureList::ReportingTabs:
        // Table summary, table data, column descriptions, table joins, module access,
        // descriptive flexfields, indexes, sequences, referenced by.
        return numbered({Role::Definition, Role::Table, Role::Columns, Role::Joins, Role::ModuleAccess,
                         Role::Flexfields, Role::Index, Role::Sequence, Role::References});
    case PictureList::ReportingTerms: return numbered({Role::SearchWord, Role::Key, Role::Flexfields});
    case PictureList::JoinLists: return numbered({Role::Table, Role::JoinClause, Role::Columns, Role::JoinClauseOff});
    case PictureList::ExportFields: return numbered({Role::NumberField, Role::TextField, Role::DateField});
    case PictureList::ReportList: return numbered({Role::Report});
    }
    return {};
}

// Builds a list's number-to-entry hash on its first request and keeps it in a function-local
// static for the program's life. If a number is listed twice, the later entry replaces the earlier
// one.
const QHash<int, Entry> &table(PictureList list)
{
    static QHash<int, QHash<int, Entry>> tables;
    auto found = tables.constFind(int(list));
    if (found == tables.constEnd()) {
        QHash<int, Entry> byNumber;
        for (const Entry &entry : entriesOf(list))
            byNumber.insert(entry.number, entry);
        // insert returns an iterator to the new element, so the return below serves both the
        // cached path and the freshly built path.
        found = tables.insert(int(list), byNumber);
    }
    return *found;
}

} // namespace

// The lists are in the order of the enumeration's declaration.
const QList<PictureList> &allPictureLists()
{
    static const QList<PictureList> lists{
        PictureList::Navigator,     PictureList::SchemaTree,     PictureList::SchemaTreeState, PictureList::ObjectTabs,
        PictureList::QueryPages,    PictureList::ReportingTabs,  PictureList::ReportingTerms,  PictureList::JoinLists,
        PictureList::ExportFields,  PictureList::ReportList,
    };
    return lists;
}

QList<int> pictureNumbers(PictureList list)
{
    // A hash gives its keys in no set order, so they are sorted into the ascending order the
    // callers are promised.
    QList<int> numbers = table(list).keys();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<Role> pictureRole(PictureList list, int number)
{
    const auto found = table(list).constFind(number);
    if (found == table(list).constEnd())
        return std::nullopt;
    return found->role;
}

// For an unknown number, value() gives a default Entry, whose greyed is false.
bool isGreyedPicture(PictureList list, int number) { return table(list).value(number).greyed; }

QIcon listIcon(PictureList list, int number)
{
    const std::optional<Role> role = pictureRole(list, number);
    if (!role)
        return QIcon();
    // The greyed flag picks the icon. Navigator 6 (FilterEditorOff) gives
    // greyedIcon(Role::Filter), while 5 gives icon(Role::Filter).
    return isGreyedPicture(list, number) ? greyedIcon(*role) : icon(*role);
}

QPixmap listPicture(PictureList list, int number, int size)
{
    const QIcon picture = listIcon(list, number);
    // A null icon gives a null pixmap. `size` is used for both width and height.
    return picture.isNull() ? QPixmap() : picture.pixmap(QSize(size, size));
}

} // namespace vandrel
