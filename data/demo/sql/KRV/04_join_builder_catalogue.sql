-- A column that two business terms lead to, so the join builder lists it twice among
-- a table's columns: PO_HEADERS_ALL.SEGMENT1 (column 30201004), which "Purchase Order"
-- reaches too. (The catalogue table without statistics, FND_RESPONSIBILITY, is named
-- in crossowner/70_not_analyzed.sql.)

INSERT INTO KRV_QUICKPICKS (SEARCH_ID, SEARCH_WORD, APPLICATION_ID, KRV_FLAG)
VALUES (213, 'PO Number', 201, NULL);

INSERT INTO KRV_SEARCHES (TABLE_NAME, COLUMN_NAME, COLUMN_SUMMARY, APPLICATION_ID, TABLE_ID, KRV_FLAG, COLUMN_ID,
                          SEARCH_WORD, SEARCH_ID, OWNER, COLUMN_ALIAS)
VALUES ('PO_HEADERS_ALL', 'SEGMENT1', 'Document number', 201, 30201, NULL, 30201004,
        'PO Number', 213, 'PO', 'Segment1');
