-- Objects that one account keeps on another account's table, as an Applications site
-- does: APPS owns a trigger and an index on Payables' AP_INVOICES_ALL. SQLite keeps a
-- trigger or an index only beside its own table, so these two live in the dictionary
-- alone, like the code objects. They show the schema tree listing a table's triggers
-- and indexes whoever owns them.

INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, DATA_OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, TIMESTAMP,
                         STATUS, TEMPORARY, GENERATED, SECONDARY) VALUES
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 29901, NULL, 'TRIGGER', '2002-05-06 11:20:00', '2002-06-14 16:46:02',
     '2002-06-14:16:46:02', 'VALID', 'N', 'N', 'N'),
    ('APPS', 'XX_AP_INVOICES_N50', 29902, 29902, 'INDEX', '2002-08-19 09:12:30', '2002-08-19 09:12:30',
     '2002-08-19:09:12:30', 'VALID', 'N', 'N', 'N');

-- The trigger hands approvals made in Payables to the site's approval history.
INSERT INTO ALL_TRIGGERS (OWNER, TRIGGER_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, TABLE_OWNER, BASE_OBJECT_TYPE, TABLE_NAME,
                          COLUMN_NAME, REFERENCING_NAMES, WHEN_CLAUSE, STATUS, DESCRIPTION, ACTION_TYPE, TRIGGER_BODY) VALUES
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'AFTER EACH ROW', 'UPDATE', 'AP', 'TABLE', 'AP_INVOICES_ALL', NULL,
     'REFERENCING NEW AS NEW OLD AS OLD',
     'new.approval_status = ''APPROVED'' AND NVL(old.approval_status, ''X'') <> ''APPROVED''', 'ENABLED',
     'XX_AP_INVOICES_APPROVAL_T' || char(10) || 'AFTER UPDATE OF APPROVAL_STATUS ON AP.AP_INVOICES_ALL' || char(10) ||
     'FOR EACH ROW' || char(10),
     'PL/SQL',
     'BEGIN' || char(10) ||
     '  xx_invoice_util.approve(:new.invoice_id, :new.last_updated_by, ''Approved in Payables'');' || char(10) ||
     'END;' || char(10));

INSERT INTO ALL_SOURCE (OWNER, NAME, TYPE, LINE, TEXT) VALUES
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 1, 'TRIGGER XX_AP_INVOICES_APPROVAL_T' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 2, 'AFTER UPDATE OF APPROVAL_STATUS ON AP.AP_INVOICES_ALL' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 3, 'FOR EACH ROW' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 4,
     'WHEN (new.approval_status = ''APPROVED'' AND NVL(old.approval_status, ''X'') <> ''APPROVED'')' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 5, 'BEGIN' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 6,
     '  xx_invoice_util.approve(:new.invoice_id, :new.last_updated_by, ''Approved in Payables'');' || char(10)),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 7, 'END;' || char(10));

INSERT INTO ALL_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, REFERENCED_TYPE, REFERENCED_LINK_NAME,
                              DEPENDENCY_TYPE) VALUES
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 'AP', 'AP_INVOICES_ALL', 'TABLE', NULL, 'HARD'),
    ('APPS', 'XX_AP_INVOICES_APPROVAL_T', 'TRIGGER', 'APPS', 'XX_INVOICE_UTIL', 'PACKAGE', NULL, 'HARD');

-- The index serves the site's open-invoices report (by supplier and date). It was never
-- analyzed, so its statistics are empty.
INSERT INTO ALL_INDEXES (OWNER, INDEX_NAME, INDEX_TYPE, TABLE_OWNER, TABLE_NAME, TABLE_TYPE, UNIQUENESS, COMPRESSION,
                         TABLESPACE_NAME, INI_TRANS, MAX_TRANS, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS,
                         PCT_INCREASE, FREELISTS, FREELIST_GROUPS, PCT_FREE, LOGGING, STATUS, DEGREE, INSTANCES, PARTITIONED,
                         TEMPORARY, GENERATED, SECONDARY, BUFFER_POOL, USER_STATS, GLOBAL_STATS) VALUES
    ('APPS', 'XX_AP_INVOICES_N50', 'NORMAL', 'AP', 'AP_INVOICES_ALL', 'TABLE', 'NONUNIQUE', 'DISABLED', 'APPS_TS', 2, 255,
     40960, 40960, 1, 505, 0, 1, 1, 10, 'YES', 'VALID', '1', '1', 'NO', 'N', 'N', 'N', 'DEFAULT', 'NO', 'NO');

INSERT INTO ALL_IND_COLUMNS (INDEX_OWNER, INDEX_NAME, TABLE_OWNER, TABLE_NAME, COLUMN_NAME, COLUMN_POSITION, COLUMN_LENGTH,
                             DESCEND) VALUES
    ('APPS', 'XX_AP_INVOICES_N50', 'AP', 'AP_INVOICES_ALL', 'VENDOR_ID', 1, 22, 'ASC'),
    ('APPS', 'XX_AP_INVOICES_N50', 'AP', 'AP_INVOICES_ALL', 'INVOICE_DATE', 2, 7, 'ASC');

INSERT INTO DBA_SEGMENTS (OWNER, SEGMENT_NAME, SEGMENT_TYPE, TABLESPACE_NAME, HEADER_FILE, HEADER_BLOCK, BYTES, BLOCKS,
                          EXTENTS, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, FREELISTS,
                          FREELIST_GROUPS, RELATIVE_FNO, BUFFER_POOL) VALUES
    ('APPS', 'XX_AP_INVOICES_N50', 'INDEX', 'APPS_TS', 7, 16002, 40960, 5, 1, 40960, 40960, 1, 505, 0, 1, 1, 7, 'DEFAULT');
