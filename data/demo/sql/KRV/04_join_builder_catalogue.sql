-- Catalogue entries that show the join builder's less common cases: a table that has
-- no optimizer statistics yet (FND_LOOKUP_VALUES, created after the last statistics
-- run: crossowner/70_not_analyzed.sql keeps the builder from analyzing it), and a
-- column that two business terms lead to, so it is listed twice among the columns.

INSERT INTO KRV_TABLES (TABLE_ID, APPLICATION_ID, TABLE_NAME, OWNER, ALIAS, TABLE_SUMMARY)
VALUES (7, 0, 'FND_LOOKUP_VALUES', 'APPLSYS', 'FLV',
        '{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue128;}' || char(10) ||
        '\f0\fs20{\b\cf1 FND_LOOKUP_VALUES: Lookup values}\par' || char(10) ||
        'The codes of every lookup type with their meanings, per language.\par' || char(10) ||
        '{\i Key:} LOOKUP_TYPE, VIEW_APPLICATION_ID, LOOKUP_CODE, SECURITY_GROUP_ID, LANGUAGE\par' || char(10) || '}');

INSERT INTO KRV_QUICKPICKS (SEARCH_ID, SEARCH_WORD, APPLICATION_ID, KRV_FLAG)
VALUES (213, 'PO Number', 201, NULL);

-- PO_HEADERS_ALL.SEGMENT1 (column 30201004) is also reached by "Purchase Order".
INSERT INTO KRV_SEARCHES (TABLE_NAME, COLUMN_NAME, COLUMN_SUMMARY, APPLICATION_ID, TABLE_ID, KRV_FLAG, COLUMN_ID,
                          SEARCH_WORD, SEARCH_ID, OWNER, COLUMN_ALIAS)
VALUES ('PO_HEADERS_ALL', 'SEGMENT1', 'Document number', 201, 30201, NULL, 30201004,
        'PO Number', 213, 'PO', 'Segment1');
