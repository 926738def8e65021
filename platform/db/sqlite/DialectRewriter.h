#pragma once
#include "db/SqlLexer.h"
#include "db/sqlite/SqliteRewriter.h"

#include <QHash>
#include <QSet>
#include <vector>

// The structural part of the Oracle dialect: outer joins written with "(+)" become LEFT
// JOINs and hierarchical queries (START WITH ... CONNECT BY) become recursive common
// table expressions. Each query block that uses either is written anew from pieces of
// the user's text; everything else is copied as it stands, so a statement without them
// comes out unchanged. The offsets of every piece are kept for error positions.
namespace vdb::sqlite {

class ColumnCatalog;

class DialectRewriter {
public:
    DialectRewriter(const QString &sql, const QList<SqlToken> &tokens, const ColumnCatalog *catalog);

    // False when the statement has neither form: nothing to rewrite.
    bool needed() const { return !m_rewrittenBlocks.isEmpty(); }
    // The rewritten text and the map from its offsets to the user's. Raises DatabaseError
    // (with the position in the user's text) for a form Oracle itself refuses or one the
    // demo database cannot express.
    QString rewrite(OffsetMap &offsets);
    // The columns a hierarchy's rewrite adds to its rows (the level, the row's place and
    // the order it was read in): a "*" over the hierarchy would show them, so the result
    // leaves them out. Empty when the statement has no hierarchy.
    QStringList helperColumns() const;

private:
    // One SELECT and its clauses, up to the closing parenthesis, the set operator or the
    // end of the statement.
    struct Block {
        int select = 0;
        int end = 0;
        int depth = 0; // parenthesis depth of its own clauses
    };
    // A FROM item: its tokens, the name it is referred to by, and the table it reads.
    struct FromItem {
        int first = 0;
        int end = 0;
        QString reference; // alias, else the table name (upper case)
        QString owner;
        QString table;     // empty for a subquery
        int tableToken = -1;
        bool joined = false; // holds JOIN ... ON: not a single table
    };
    struct Output {
        QString text;
        OffsetMap offsets;
        void copy(const QString &sql, int from, int to);
        void add(const QString &generated, int originalAt);
    };

    // --- structure (DialectRewriter.cpp) -----------------------------------------------
    void findBlocks();
    int blockAt(int selectToken) const; // index into m_blocks, -1 when none starts there
    int ownerBlock(int token) const;    // the innermost block that holds the token
    bool isWord(int k, const char *w) const;
    bool isSymbol(int k, QChar c) const;
    bool isOuterMark(int k) const;      // "(" "+" ")"
    bool isClauseWord(int k) const;     // a word that ends a WHERE clause
    int clauseEnd(const Block &b, int from) const;
    int findAtDepth(const Block &b, const char *word, int from) const;
    QList<FromItem> fromItems(const Block &b, int from, int end) const;
    std::vector<std::pair<int, int>> conjuncts(int from, int end) const;
    QString upperName(int k) const;
    int offsetOf(int k) const; // where token k starts; the end of the text past the last
    [[noreturn]] void refuse(int token, const QString &message) const;

    // Copies tokens [from, end) with the text between them, writing the rewritten
    // blocks inside in their new form and leaving out or replacing marked tokens.
    void render(int from, int end, Output &out, int exceptBlock = -1);
    void renderBlock(int block, Output &out);

    // --- "(+)" (OuterJoinRewrite.cpp) -------------------------------------------------
    bool hasOuterJoin(const Block &b) const;
    void renderOuterJoin(int block, Output &out);
    // The FROM item a column reference (at its first token) belongs to, -1 when unknown.
    int itemOfColumn(const QList<FromItem> &items, int token) const;
    bool isColumnStart(int k) const;

    // --- CONNECT BY (HierarchyRewrite.cpp) ----------------------------------------------
    bool hasHierarchy(const Block &b) const;
    void renderHierarchy(int block, Output &out);
    // True when the statement's WITH clause defines a query of that (upper-case) name.
    bool isQueryName(const QString &name) const;
    // The first WITH clause of the statement, up to the SELECT it stands before.
    QString withClauseText() const;
    // Writes out each "*" and "alias.*" of a hierarchy's select list as the FROM item's
    // own columns, when the catalog can tell them.
    void expandStars(int block, int from, const FromItem &item, const QString &alias);

    const QString &m_sql;
    const QList<SqlToken> &m_tokens;
    const int m_n;
    const ColumnCatalog *m_catalog;
    std::vector<int> m_depth; // parenthesis depth before each token
    std::vector<Block> m_blocks;
    QSet<int> m_rewrittenBlocks;
    QSet<int> m_dropped;               // tokens left out
    QHash<int, QString> m_replacements; // tokens written as other text
};

} // namespace vdb::sqlite
