-- The dynamic performance views of the demo instance: sessions and their processes,
-- the shared SQL area with the text of each statement in 64-character pieces,
-- session statistics and the instance parameters. The V$ names are views over the
-- V_$ tables, as the public synonyms of a real instance make them. Times are set
-- back from the moment the database was built, so the sessions look current.

CREATE TABLE V_$PROCESS (
    ADDR        RAW(4),
    PID         NUMBER,
    SPID        VARCHAR2(9),
    USERNAME    VARCHAR2(15),
    "SERIAL#"   NUMBER,
    TERMINAL    VARCHAR2(16),
    PROGRAM     VARCHAR2(64),
    BACKGROUND  VARCHAR2(1),
    LATCHWAIT   VARCHAR2(8),
    LATCHSPIN   VARCHAR2(8)
);

CREATE TABLE V_$SESSION (
    SADDR                    RAW(4),
    SID                      NUMBER,
    "SERIAL#"                NUMBER,
    AUDSID                   NUMBER,
    PADDR                    RAW(4),
    "USER#"                  NUMBER,
    USERNAME                 VARCHAR2(30),
    COMMAND                  NUMBER,
    OWNERID                  NUMBER,
    TADDR                    VARCHAR2(8),
    LOCKWAIT                 VARCHAR2(8),
    STATUS                   VARCHAR2(8),
    SERVER                   VARCHAR2(9),
    "SCHEMA#"                NUMBER,
    SCHEMANAME               VARCHAR2(30),
    OSUSER                   VARCHAR2(30),
    PROCESS                  VARCHAR2(9),
    MACHINE                  VARCHAR2(64),
    TERMINAL                 VARCHAR2(16),
    PROGRAM                  VARCHAR2(64),
    TYPE                     VARCHAR2(10),
    SQL_ADDRESS              RAW(4),
    SQL_HASH_VALUE           NUMBER,
    PREV_SQL_ADDR            RAW(4),
    PREV_HASH_VALUE          NUMBER,
    MODULE                   VARCHAR2(48),
    MODULE_HASH              NUMBER,
    ACTION                   VARCHAR2(32),
    ACTION_HASH              NUMBER,
    CLIENT_INFO              VARCHAR2(64),
    FIXED_TABLE_SEQUENCE     NUMBER,
    "ROW_WAIT_OBJ#"          NUMBER,
    "ROW_WAIT_FILE#"         NUMBER,
    "ROW_WAIT_BLOCK#"        NUMBER,
    "ROW_WAIT_ROW#"          NUMBER,
    LOGON_TIME               DATE,
    LAST_CALL_ET             NUMBER,
    PDML_ENABLED             VARCHAR2(3),
    FAILOVER_TYPE            VARCHAR2(13),
    FAILOVER_METHOD          VARCHAR2(10),
    FAILED_OVER              VARCHAR2(3),
    RESOURCE_CONSUMER_GROUP  VARCHAR2(32),
    PDML_STATUS              VARCHAR2(8),
    PDDL_STATUS              VARCHAR2(8),
    PQ_STATUS                VARCHAR2(8)
);

CREATE TABLE V_$SQLAREA (
    SQL_TEXT             VARCHAR2(1000),
    SHARABLE_MEM         NUMBER,
    PERSISTENT_MEM       NUMBER,
    RUNTIME_MEM          NUMBER,
    SORTS                NUMBER,
    VERSION_COUNT        NUMBER,
    LOADED_VERSIONS      NUMBER,
    OPEN_VERSIONS        NUMBER,
    USERS_OPENING        NUMBER,
    EXECUTIONS           NUMBER,
    USERS_EXECUTING      NUMBER,
    LOADS                NUMBER,
    FIRST_LOAD_TIME      VARCHAR2(19),
    INVALIDATIONS        NUMBER,
    PARSE_CALLS          NUMBER,
    DISK_READS           NUMBER,
    BUFFER_GETS          NUMBER,
    ROWS_PROCESSED       NUMBER,
    COMMAND_TYPE         NUMBER,
    OPTIMIZER_MODE       VARCHAR2(25),
    PARSING_USER_ID      NUMBER,
    PARSING_SCHEMA_ID    NUMBER,
    KEPT_VERSIONS        NUMBER,
    ADDRESS              RAW(4),
    HASH_VALUE           NUMBER,
    MODULE               VARCHAR2(64),
    MODULE_HASH          NUMBER,
    ACTION               VARCHAR2(64),
    ACTION_HASH          NUMBER,
    SERIALIZABLE_ABORTS  NUMBER,
    CPU_TIME             NUMBER,
    ELAPSED_TIME         NUMBER,
    IS_OBSOLETE          VARCHAR2(1),
    CHILD_LATCH          NUMBER
);

CREATE TABLE V_$SQLTEXT (
    ADDRESS       RAW(4),
    HASH_VALUE    NUMBER,
    COMMAND_TYPE  NUMBER,
    PIECE         NUMBER,
    SQL_TEXT      VARCHAR2(64)
);
CREATE INDEX I_V_$SQLTEXT ON V_$SQLTEXT (ADDRESS, HASH_VALUE, PIECE);

CREATE TABLE V_$STATNAME (
    "STATISTIC#"  NUMBER,
    NAME          VARCHAR2(64),
    CLASS         NUMBER
);

CREATE TABLE V_$SESSTAT (
    SID           NUMBER,
    "STATISTIC#"  NUMBER,
    VALUE         NUMBER
);

CREATE TABLE V_$PARAMETER (
    NUM               NUMBER,
    NAME              VARCHAR2(64),
    TYPE              NUMBER,
    VALUE             VARCHAR2(512),
    ISDEFAULT         VARCHAR2(9),
    ISSES_MODIFIABLE  VARCHAR2(5),
    ISSYS_MODIFIABLE  VARCHAR2(9),
    ISMODIFIED        VARCHAR2(10),
    ISADJUSTED        VARCHAR2(5),
    DESCRIPTION       VARCHAR2(64)
);

CREATE VIEW "V$SESSION" AS SELECT * FROM V_$SESSION;
CREATE VIEW "V$PROCESS" AS SELECT * FROM V_$PROCESS;
CREATE VIEW "V$SQLAREA" AS SELECT * FROM V_$SQLAREA;
CREATE VIEW "V$SQLTEXT" AS SELECT * FROM V_$SQLTEXT;
CREATE VIEW "V$STATNAME" AS SELECT * FROM V_$STATNAME;
CREATE VIEW "V$SESSTAT" AS SELECT * FROM V_$SESSTAT;
CREATE VIEW "V$PARAMETER" AS SELECT * FROM V_$PARAMETER;

INSERT INTO V_$PARAMETER (NUM, NAME, TYPE, VALUE, ISDEFAULT, ISSES_MODIFIABLE, ISSYS_MODIFIABLE, ISMODIFIED, ISADJUSTED, DESCRIPTION) VALUES
    (15,  'processes',              3, '200',                              'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'user processes'),
    (19,  'sessions',               3, '225',                              'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'user and system sessions'),
    (92,  'db_block_size',          3, '8192',                             'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'Size of database block in bytes'),
    (94,  'db_block_buffers',       3, '20000',                            'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'Number of database blocks cached in memory'),
    (123, 'shared_pool_size',       6, '300000000',                        'FALSE', 'FALSE', 'IMMEDIATE', 'FALSE', 'FALSE', 'size in bytes of shared pool'),
    (157, 'nls_language',           2, 'AMERICAN',                         'FALSE', 'TRUE',  'FALSE',     'FALSE', 'FALSE', 'NLS language name'),
    (158, 'nls_territory',          2, 'AMERICA',                          'FALSE', 'TRUE',  'FALSE',     'FALSE', 'FALSE', 'NLS territory name'),
    (164, 'nls_date_format',        2, 'DD-MON-RR',                        'FALSE', 'TRUE',  'FALSE',     'FALSE', 'FALSE', 'NLS Oracle date format'),
    (233, 'optimizer_mode',         2, 'CHOOSE',                           'FALSE', 'TRUE',  'FALSE',     'FALSE', 'FALSE', 'optimizer mode'),
    (250, 'sql_trace',              1, 'FALSE',                            'TRUE',  'TRUE',  'FALSE',     'FALSE', 'FALSE', 'enable SQL trace'),
    (261, 'timed_statistics',       1, 'TRUE',                             'FALSE', 'TRUE',  'IMMEDIATE', 'FALSE', 'FALSE', 'maintain internal timing statistics'),
    (296, 'user_dump_dest',         2, '/u01/app/oracle/admin/VIS/udump',  'FALSE', 'FALSE', 'IMMEDIATE', 'FALSE', 'FALSE', 'User process dump directory'),
    (297, 'max_dump_file_size',     2, 'UNLIMITED',                        'FALSE', 'TRUE',  'IMMEDIATE', 'FALSE', 'FALSE', 'Maximum size (blocks) of dump file'),
    (310, 'db_name',                2, 'VIS',                              'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'database name specified in CREATE DATABASE'),
    (311, 'utl_file_dir',           2, '/usr/tmp',                         'FALSE', 'FALSE', 'FALSE',     'FALSE', 'FALSE', 'utl_file accessible directories list');

-- (address, process id, operating system process, program, background)
INSERT INTO V_$PROCESS (ADDR, PID, SPID, USERNAME, "SERIAL#", TERMINAL, PROGRAM, BACKGROUND) VALUES
    ('8A4F0C2C', 2,  '1208',  'oracle',  1, 'UNKNOWN', 'oracle@vis01 (PMON)', '1'),
    ('8A4F0F1C', 3,  '1210',  'oracle',  1, 'UNKNOWN', 'oracle@vis01 (DBW0)', '1'),
    ('8A4F120C', 4,  '1212',  'oracle',  1, 'UNKNOWN', 'oracle@vis01 (LGWR)', '1'),
    ('8A4F14FC', 5,  '1214',  'oracle',  1, 'UNKNOWN', 'oracle@vis01 (SMON)', '1'),
    ('8A4F2A1C', 12, '22107', 'applmgr', 3, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL),
    ('8A4F2D0C', 13, '22131', 'applmgr', 5, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL),
    ('8A4F2FFC', 14, '24388', 'applmgr', 2, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL),
    ('8A4F32EC', 15, '25232', 'applmgr', 7, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL),
    ('8A4F35DC', 16, '25471', 'oracle',  4, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL),
    ('8A4F38CC', 17, '25502', 'oracle',  9, 'UNKNOWN', 'oracle@vis01 (TNS V1-V3)', NULL);

-- (session, serial, audit id, process, user, command, status, schema, os user, os process, machine, program, type,
--  current statement, previous statement, module, action, client info, logged on so many minutes ago, idle seconds)
INSERT INTO V_$SESSION (SADDR, SID, "SERIAL#", AUDSID, PADDR, "USER#", USERNAME, COMMAND, OWNERID, STATUS, SERVER, "SCHEMA#", SCHEMANAME,
                        OSUSER, PROCESS, MACHINE, TERMINAL, PROGRAM, TYPE, SQL_ADDRESS, SQL_HASH_VALUE, PREV_SQL_ADDR, PREV_HASH_VALUE,
                        MODULE, MODULE_HASH, ACTION, ACTION_HASH, CLIENT_INFO, FIXED_TABLE_SEQUENCE, "ROW_WAIT_OBJ#", "ROW_WAIT_FILE#",
                        "ROW_WAIT_BLOCK#", "ROW_WAIT_ROW#", LOGON_TIME, LAST_CALL_ET, PDML_ENABLED, FAILOVER_TYPE, FAILOVER_METHOD,
                        FAILED_OVER, RESOURCE_CONSUMER_GROUP, PDML_STATUS, PDDL_STATUS, PQ_STATUS)
SELECT printf('8A5%05X', S.column1 * 268), S.column1, S.column2, S.column3, S.column4, IFNULL(U.USER_ID, 0), S.column5, S.column6,
       2147483644, S.column7, 'DEDICATED', IFNULL(U.USER_ID, 0), IFNULL(S.column5, 'SYS'), S.column8, S.column9, S.column10,
       CASE WHEN S.column13 = 'BACKGROUND' THEN 'UNKNOWN' ELSE 'PC' || S.column1 END, S.column11, S.column13,
       S.column14, IFNULL(A.HASH_VALUE, 0), S.column15, IFNULL(B.HASH_VALUE, 0),
       S.column16, 0, S.column17, 0, S.column18, 4200 + S.column1, -1, 0, 0, 0,
       datetime('now', 'localtime', '-' || S.column19 || ' minutes'), S.column20, 'NO', 'NONE', 'NONE', 'NO',
       CASE WHEN S.column13 = 'USER' THEN 'DEFAULT_CONSUMER_GROUP' END, 'DISABLED', 'ENABLED', 'ENABLED'
FROM (VALUES
    (1,  1,     0,      '8A4F0C2C', NULL,    0,  'ACTIVE',   'oracle',  '1208',  'vis01',   'oracle@vis01 (PMON)', NULL, 'BACKGROUND', NULL,       NULL,       NULL,                NULL,        NULL,          4380, 262800),
    (2,  1,     0,      '8A4F0F1C', NULL,    0,  'ACTIVE',   'oracle',  '1210',  'vis01',   'oracle@vis01 (DBW0)', NULL, 'BACKGROUND', NULL,       NULL,       NULL,                NULL,        NULL,          4380, 262800),
    (3,  1,     0,      '8A4F120C', NULL,    0,  'ACTIVE',   'oracle',  '1212',  'vis01',   'oracle@vis01 (LGWR)', NULL, 'BACKGROUND', NULL,       NULL,       NULL,                NULL,        NULL,          4380, 262800),
    (4,  1,     0,      '8A4F14FC', NULL,    0,  'ACTIVE',   'oracle',  '1214',  'vis01',   'oracle@vis01 (SMON)', NULL, 'BACKGROUND', NULL,       NULL,       NULL,                NULL,        NULL,          4380, 262800),
    (9,  2211,  110431, '8A4F2A1C', 'APPS',  6,  'ACTIVE',   'applmgr', '22107', 'vis01',   'FNDLIBR@vis01',        NULL, 'USER', '8B6C2E90', '8B6C1A40', 'APXPBBLD',          'Concurrent Request', '1852117',  12,   4),
    (10, 731,   110440, '8A4F2D0C', 'APPS',  3,  'ACTIVE',   'applmgr', '22131', 'vis01',   'FNDLIBR@vis01',        NULL, 'USER', '8B6C3F10', NULL,       'RVCTP',             'Concurrent Request', '1852120',  3,    1),
    (11, 1904,  110447, '8A4F2FFC', 'APPS',  0,  'INACTIVE', 'applmgr', '24388', 'apps01',  'f60webmx@apps01',      NULL, 'USER', NULL,       '8B6C5D70', 'APXINWKB',          'Enter Invoices',     '204',      95,   310),
    (12, 88,    110452, '8A4F32EC', 'APPS',  3,  'ACTIVE',   'mgarcia', '3412:2280', 'PC0510', 'SQL_Vandrel.exe',  NULL, 'USER', '8B6C4A30', '8B6C5D70', 'SQL_Vandrel.exe',   NULL,               NULL,       22,   0),
    (13, 412,   110455, '8A4F35DC', 'SCOTT', 0,  'INACTIVE', 'oracle',  '25471', 'vis01',   'sqlplus@vis01 (TNS V1-V3)', NULL, 'USER', NULL, '8B6C6B20', 'SQL*Plus',          NULL,               NULL,       41,   1520),
    (14, 57,    110458, '8A4F38CC', 'SYS',   3,  'ACTIVE',   'oracle',  '25502', 'vis01',   'sqlplus@vis01 (TNS V1-V3)', NULL, 'USER', '8B6C7C40', NULL, 'SQL*Plus',          NULL,               NULL,       6,    0)) S
LEFT JOIN DBA_USERS U ON U.USERNAME = S.column5
LEFT JOIN (SELECT '8B6C2E90' ADDRESS, 2750133907 HASH_VALUE UNION ALL SELECT '8B6C3F10', 1440958012 UNION ALL SELECT '8B6C4A30', 3912847760
           UNION ALL SELECT '8B6C7C40', 2043681197) A ON A.ADDRESS = S.column14
LEFT JOIN (SELECT '8B6C1A40' ADDRESS, 995324811 HASH_VALUE UNION ALL SELECT '8B6C5D70', 1812733309 UNION ALL SELECT '8B6C6B20', 3299475183) B
       ON B.ADDRESS = S.column15;

-- The shared pool's statements, each with its text cut into the 64-character pieces
-- of V$SQLTEXT. The last one was aged out of the SQL area but its text is still there.
CREATE TEMP TABLE SQL_STATEMENTS (ADDRESS TEXT, HASH_VALUE INTEGER, COMMAND_TYPE INTEGER, IN_SQLAREA INTEGER, EXECUTIONS INTEGER,
                                  BUFFER_GETS INTEGER, DISK_READS INTEGER, ROWS_PROCESSED INTEGER, PARSING_USER TEXT, MODULE TEXT, SQL_TEXT TEXT);
INSERT INTO SQL_STATEMENTS VALUES
    ('8B6C2E90', 2750133907, 6, 1, 14,    82140,  3120, 14,    'APPS', 'APXPBBLD',
     'UPDATE AP_PAYMENT_SCHEDULES_ALL SET PAYMENT_STATUS_FLAG = ''P'', LAST_UPDATE_DATE = SYSDATE WHERE INVOICE_ID = :b1 AND PAYMENT_NUM = :b2'),
    ('8B6C1A40', 995324811,  3, 1, 1,     61200,  2874, 230,   'APPS', 'APXPBBLD',
     'SELECT PS.INVOICE_ID, PS.PAYMENT_NUM, PS.AMOUNT_REMAINING, I.VENDOR_ID, I.VENDOR_SITE_ID FROM AP_PAYMENT_SCHEDULES_ALL PS, AP_INVOICES_ALL I WHERE I.INVOICE_ID = PS.INVOICE_ID AND PS.PAYMENT_STATUS_FLAG <> ''Y'' AND PS.DUE_DATE <= :b1 AND I.ORG_ID = :b2'),
    ('8B6C3F10', 1440958012, 3, 1, 48,    1920,   96,   48,    'APPS', 'RVCTP',
     'SELECT LINE_LOCATION_ID, QUANTITY, QUANTITY_RECEIVED FROM PO_LINE_LOCATIONS_ALL WHERE PO_LINE_ID = :b1'),
    ('8B6C4A30', 3912847760, 3, 1, 3,     12,     0,    27,    'APPS', 'SQL_Vandrel.exe',
     'Select * from sys.v_$session'),
    ('8B6C5D70', 1812733309, 3, 1, 2210,  8840,   17,   2210,  'APPS', 'APXINWKB',
     'SELECT VENDOR_NAME, SEGMENT1 FROM PO_VENDORS WHERE VENDOR_ID = :1'),
    ('8B6C6B20', 3299475183, 3, 1, 5,     35,     2,    70,    'SCOTT', 'SQL*Plus',
     'SELECT ENAME, JOB, SAL FROM EMP ORDER BY SAL DESC'),
    ('8B6C7C40', 2043681197, 3, 1, 1,     415,    9,    0,     'SYS',  'SQL*Plus',
     'SELECT S.SID, S.USERNAME, S.PROGRAM, T.PIECE, T.SQL_TEXT FROM V$SESSION S, V$SQLTEXT T WHERE T.ADDRESS = S.SQL_ADDRESS ORDER BY S.SID, T.PIECE'),
    ('8B6C8D50', 128804337,  47, 1, 96,   1152,   0,    96,    'APPS', 'FNDCPMGR',
     'BEGIN FND_CONCURRENT.GET_REQUEST_STATUS(:request_id, NULL, NULL, :phase, :status, :dev_phase, :dev_status, :message); END;'),
    ('8B6C9E60', 3527155092, 3, 1, 18420, 147360, 220,  18420, 'APPS', 'FNDCPMGR',
     'SELECT REQUEST_ID, PHASE_CODE, STATUS_CODE FROM FND_CONCURRENT_REQUESTS WHERE PHASE_CODE = ''P'' AND HOLD_FLAG = ''N'' AND REQUESTED_START_DATE <= SYSDATE ORDER BY PRIORITY, PRIORITY_REQUEST_ID, REQUEST_ID'),
    ('8B6CAF70', 701448863,  3, 1, 6,     2304,   410,  6,     'APPS', 'GLTRBAL',
     'SELECT CC.SEGMENT1, CC.SEGMENT2, CC.SEGMENT3, SUM(D.AMOUNT) FROM GL_CODE_COMBINATIONS CC, AP_INVOICE_DISTRIBUTIONS_ALL D WHERE D.DIST_CODE_COMBINATION_ID = CC.CODE_COMBINATION_ID GROUP BY CC.SEGMENT1, CC.SEGMENT2, CC.SEGMENT3'),
    ('8B6CC080', 2251663128, 2, 0, 0,     0,      0,    0,     'APPS', NULL,
     'INSERT INTO XX_INTERFACE_ERRORS (ERROR_ID, INTERFACE_NAME, SOURCE_REFERENCE, ERROR_CODE, ERROR_MESSAGE, REQUEST_ID, CREATION_DATE) VALUES (XX_INTERFACE_ERRORS_S.NEXTVAL, :b1, :b2, :b3, :b4, :b5, SYSDATE)');

INSERT INTO V_$SQLAREA (SQL_TEXT, SHARABLE_MEM, PERSISTENT_MEM, RUNTIME_MEM, SORTS, VERSION_COUNT, LOADED_VERSIONS, OPEN_VERSIONS,
                        USERS_OPENING, EXECUTIONS, USERS_EXECUTING, LOADS, FIRST_LOAD_TIME, INVALIDATIONS, PARSE_CALLS, DISK_READS,
                        BUFFER_GETS, ROWS_PROCESSED, COMMAND_TYPE, OPTIMIZER_MODE, PARSING_USER_ID, PARSING_SCHEMA_ID, KEPT_VERSIONS,
                        ADDRESS, HASH_VALUE, MODULE, MODULE_HASH, ACTION, ACTION_HASH, SERIALIZABLE_ABORTS, CPU_TIME, ELAPSED_TIME,
                        IS_OBSOLETE, CHILD_LATCH)
SELECT substr(S.SQL_TEXT, 1, 1000), 8000 + 120 * length(S.SQL_TEXT), 1200 + 8 * length(S.SQL_TEXT), 2000 + 24 * length(S.SQL_TEXT),
       CASE WHEN S.SQL_TEXT LIKE '%ORDER BY%' OR S.SQL_TEXT LIKE '%GROUP BY%' THEN S.EXECUTIONS ELSE 0 END, 1, 1,
       CASE WHEN S.EXECUTIONS > 10 THEN 1 ELSE 0 END, CASE WHEN S.EXECUTIONS > 10 THEN 1 ELSE 0 END, S.EXECUTIONS,
       CASE WHEN EXISTS (SELECT 1 FROM V_$SESSION X WHERE X.SQL_ADDRESS = S.ADDRESS AND X.STATUS = 'ACTIVE') THEN 1 ELSE 0 END,
       1, strftime('%Y-%m-%d/%H:%M:%S', 'now', 'localtime', '-4 hours'), 0, S.EXECUTIONS, S.DISK_READS, S.BUFFER_GETS,
       S.ROWS_PROCESSED, S.COMMAND_TYPE, 'CHOOSE', U.USER_ID, U.USER_ID, 0, S.ADDRESS, S.HASH_VALUE, S.MODULE, 0, NULL, 0, 0,
       S.BUFFER_GETS * 40, S.BUFFER_GETS * 65, 'N', S.HASH_VALUE % 16
FROM SQL_STATEMENTS S JOIN DBA_USERS U ON U.USERNAME = S.PARSING_USER
WHERE S.IN_SQLAREA = 1;

WITH RECURSIVE PIECES (ADDRESS, HASH_VALUE, COMMAND_TYPE, PIECE, SQL_TEXT, REST) AS (
    SELECT ADDRESS, HASH_VALUE, COMMAND_TYPE, -1, NULL, SQL_TEXT FROM SQL_STATEMENTS
    UNION ALL
    SELECT ADDRESS, HASH_VALUE, COMMAND_TYPE, PIECE + 1, substr(REST, 1, 64), substr(REST, 65)
    FROM PIECES
    WHERE REST <> ''
)
INSERT INTO V_$SQLTEXT (ADDRESS, HASH_VALUE, COMMAND_TYPE, PIECE, SQL_TEXT)
SELECT ADDRESS, HASH_VALUE, COMMAND_TYPE, PIECE, SQL_TEXT FROM PIECES WHERE PIECE >= 0;

-- Statistic classes: 1 user, 2 redo, 8 cache, 64 SQL, 128 debug.
INSERT INTO V_$STATNAME ("STATISTIC#", NAME, CLASS) VALUES
    (0,   'logons cumulative', 1),
    (1,   'logons current', 1),
    (2,   'opened cursors cumulative', 1),
    (3,   'opened cursors current', 1),
    (4,   'user commits', 1),
    (5,   'user rollbacks', 1),
    (6,   'user calls', 1),
    (9,   'session logical reads', 1),
    (12,  'CPU used by this session', 1),
    (20,  'session pga memory', 1),
    (39,  'db block gets', 8),
    (40,  'consistent gets', 8),
    (41,  'physical reads', 8),
    (42,  'db block changes', 8),
    (43,  'consistent changes', 8),
    (44,  'physical writes', 8),
    (101, 'redo entries', 2),
    (102, 'redo size', 2),
    (174, 'table scans (short tables)', 64),
    (175, 'table scans (long tables)', 64),
    (180, 'table scan rows gotten', 64),
    (181, 'table scan blocks gotten', 64),
    (182, 'table fetch by rowid', 64),
    (183, 'table fetch continued row', 64),
    (187, 'index fast full scans (full)', 64),
    (190, 'parse time cpu', 64),
    (191, 'parse time elapsed', 64),
    (192, 'parse count (total)', 64),
    (193, 'parse count (hard)', 64),
    (194, 'execute count', 64),
    (195, 'bytes sent via SQL*Net to client', 1),
    (196, 'bytes received via SQL*Net from client', 1),
    (197, 'SQL*Net roundtrips to/from client', 1),
    (199, 'sorts (memory)', 64),
    (200, 'sorts (disk)', 64),
    (201, 'sorts (rows)', 64);

-- Every session has every statistic; most are zero. The figures grow with the
-- session's work: a weight per session and a base per statistic.
INSERT INTO V_$SESSTAT (SID, "STATISTIC#", VALUE)
SELECT S.SID, N."STATISTIC#",
       CASE
           WHEN N.NAME IN ('logons cumulative', 'logons current') THEN 1
           WHEN S.TYPE = 'BACKGROUND' AND N.CLASS IN (1, 64) THEN 0
           WHEN N.NAME IN ('table fetch continued row', 'sorts (disk)', 'index fast full scans (full)', 'table scans (long tables)') AND S.SID % 3 <> 0 THEN 0
           ELSE (S.SID * 37 + N."STATISTIC#" * 11) % 97 * CASE N.CLASS WHEN 8 THEN 420 WHEN 64 THEN 35 WHEN 2 THEN 900 ELSE 12 END
       END
FROM V_$SESSION S, V_$STATNAME N;
