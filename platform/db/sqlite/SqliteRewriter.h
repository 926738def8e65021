#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Before SQLite prepares a statement, a few Oracle forms are rewritten token by token:
// bare SYSDATE and USER become function calls, N'text' and q'[text]' plain literals,
// identifiers with "#" or a letter beyond ASCII are quoted, a ROWID
// select item is named ROWID, :NAME markers become numbered parameters, CREATE puts an
// unqualified object into the logged-on owner's file, and "||", "+" and "-" get Oracle's
// meaning (see OracleOperators.h). An offset map leads positions in
// the rewritten text back to the text the user wrote, for error positions.
namespace vdb::sqlite {

class ColumnCatalog;

class OffsetMap {
public:
    // Text copied unchanged, and text replaced by other text.
    void addCopy(int rewrittenStart, int originalStart, int length);
    void addReplacement(int rewrittenStart, int rewrittenLength, int originalStart);
    // The offset in the original text for an offset in the rewritten text; a position
    // inside a replacement maps to the start of what it replaced.
    int originalOffset(int rewrittenOffset) const;
    // This map leads to the text of an earlier rewrite, which "earlier" leads on to the
    // user's text.
    void setEarlier(const OffsetMap &earlier) { m_earlier = std::make_shared<const OffsetMap>(earlier); }

private:
    int ownOffset(int rewrittenOffset) const;

    struct Piece {
        int rewrittenStart;
        int rewrittenLength;
        int originalStart;
        bool copied;
    };
    QList<Piece> m_pieces;
    std::shared_ptr<const OffsetMap> m_earlier;
};

// What a statement does, as far as transactions care.
enum class StatementKind { Query, Dml, Ddl, TransactionEnd, Other };

struct RewrittenSql {
    QString text;
    QStringList parameters;  // parameter ?N stands for the marker parameters[N-1]
    OffsetMap offsets;
    QStringList quotedNames; // identifiers the user wrote in double quotes, quotes removed
    StatementKind kind = StatementKind::Other;
    // Columns the rewrite added for its own use (a hierarchy's level and row order): the
    // result shows none of them, whatever "*" brought in.
    QStringList helperColumns;
};

// Oracle reads an unquoted name in upper case, letter by letter. SQLite takes "#" for no
// part of a name and matches names regardless of case for ASCII letters only: a name that
// holds either is written quoted, in the case Oracle gives it ("café" and "CAFÉ" name one
// table, as on Oracle). True for such a name.
bool foldedOnlyByOracle(QStringView name);

// The catalog tells which columns are dates; without one only SYSDATE and the date
// functions count as dates.
RewrittenSql rewriteForSqlite(const QString &sql, const QString &ownSchema, const ColumnCatalog *catalog = nullptr);

} // namespace vdb::sqlite
