-- Applications security: the Oracle accounts that programs run under, users,
-- request groups, responsibilities and who holds them, and the sign-on audit.
-- No password of any kind is stored: the sign-on is outside the demo.

CREATE TABLE FND_ORACLE_USERID (
    ORACLE_ID          NUMBER(15)   NOT NULL,
    ORACLE_USERNAME    VARCHAR2(30) NOT NULL,
    READ_ONLY_FLAG     VARCHAR2(1)  NOT NULL,
    INSTALL_GROUP_NUM  NUMBER(15),
    DESCRIPTION        VARCHAR2(240),
    LAST_UPDATE_DATE   DATE         NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)   NOT NULL,
    CREATION_DATE      DATE         NOT NULL,
    CREATED_BY         NUMBER(15)   NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_ORACLE_USERID_PK PRIMARY KEY (ORACLE_ID),
    CONSTRAINT FND_ORACLE_USERID_UK1 UNIQUE (ORACLE_USERNAME)
);

CREATE TABLE FND_USER (
    USER_ID            NUMBER(15)    NOT NULL,
    USER_NAME          VARCHAR2(100) NOT NULL,
    START_DATE         DATE          NOT NULL,
    END_DATE           DATE,
    DESCRIPTION        VARCHAR2(240),
    EMPLOYEE_ID        NUMBER(15),
    EMAIL_ADDRESS      VARCHAR2(240),
    LAST_LOGON_DATE    DATE,
    PASSWORD_LIFESPAN_DAYS NUMBER,
    LAST_UPDATE_DATE   DATE          NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)    NOT NULL,
    CREATION_DATE      DATE          NOT NULL,
    CREATED_BY         NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_USER_PK PRIMARY KEY (USER_ID),
    CONSTRAINT FND_USER_UK1 UNIQUE (USER_NAME)
);

CREATE TABLE FND_REQUEST_GROUPS (
    APPLICATION_ID      NUMBER(15)    NOT NULL,
    REQUEST_GROUP_ID    NUMBER(15)    NOT NULL,
    REQUEST_GROUP_NAME  VARCHAR2(30)  NOT NULL,
    REQUEST_GROUP_CODE  VARCHAR2(30),
    DESCRIPTION         VARCHAR2(80),
    LAST_UPDATE_DATE    DATE          NOT NULL,
    LAST_UPDATED_BY     NUMBER(15)    NOT NULL,
    CREATION_DATE       DATE          NOT NULL,
    CREATED_BY          NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN   NUMBER(15),
    CONSTRAINT FND_REQUEST_GROUPS_PK PRIMARY KEY (APPLICATION_ID, REQUEST_GROUP_ID),
    CONSTRAINT FND_REQUEST_GROUPS_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION
);

CREATE TABLE FND_RESPONSIBILITY (
    APPLICATION_ID             NUMBER(15)    NOT NULL,
    RESPONSIBILITY_ID          NUMBER(15)    NOT NULL,
    RESPONSIBILITY_KEY         VARCHAR2(30)  NOT NULL,
    RESPONSIBILITY_NAME        VARCHAR2(100) NOT NULL,
    DESCRIPTION                VARCHAR2(240),
    START_DATE                 DATE          NOT NULL,
    END_DATE                   DATE,
    DATA_GROUP_APPLICATION_ID  NUMBER(15)    NOT NULL,
    DATA_GROUP_ID              NUMBER(15)    NOT NULL,
    MENU_ID                    NUMBER(15)    NOT NULL,
    GROUP_APPLICATION_ID       NUMBER(15),
    REQUEST_GROUP_ID           NUMBER(15),
    VERSION                    VARCHAR2(1),
    LAST_UPDATE_DATE           DATE          NOT NULL,
    LAST_UPDATED_BY            NUMBER(15)    NOT NULL,
    CREATION_DATE              DATE          NOT NULL,
    CREATED_BY                 NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN          NUMBER(15),
    CONSTRAINT FND_RESPONSIBILITY_PK PRIMARY KEY (APPLICATION_ID, RESPONSIBILITY_ID),
    CONSTRAINT FND_RESPONSIBILITY_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION,
    CONSTRAINT FND_RESPONSIBILITY_FK2 FOREIGN KEY (GROUP_APPLICATION_ID, REQUEST_GROUP_ID) REFERENCES FND_REQUEST_GROUPS
);
CREATE UNIQUE INDEX FND_RESPONSIBILITY_U2 ON FND_RESPONSIBILITY (RESPONSIBILITY_KEY, APPLICATION_ID);

CREATE TABLE FND_USER_RESPONSIBILITY (
    USER_ID                        NUMBER(15) NOT NULL,
    RESPONSIBILITY_APPLICATION_ID  NUMBER(15) NOT NULL,
    RESPONSIBILITY_ID              NUMBER(15) NOT NULL,
    START_DATE                     DATE       NOT NULL,
    END_DATE                       DATE,
    DESCRIPTION                    VARCHAR2(240),
    LAST_UPDATE_DATE               DATE       NOT NULL,
    LAST_UPDATED_BY                NUMBER(15) NOT NULL,
    CREATION_DATE                  DATE       NOT NULL,
    CREATED_BY                     NUMBER(15) NOT NULL,
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT FND_USER_RESPONSIBILITY_PK PRIMARY KEY (USER_ID, RESPONSIBILITY_APPLICATION_ID, RESPONSIBILITY_ID),
    CONSTRAINT FND_USER_RESPONSIBILITY_FK1 FOREIGN KEY (USER_ID) REFERENCES FND_USER,
    CONSTRAINT FND_USER_RESPONSIBILITY_FK2 FOREIGN KEY (RESPONSIBILITY_APPLICATION_ID, RESPONSIBILITY_ID) REFERENCES FND_RESPONSIBILITY
);

CREATE TABLE FND_LOGINS (
    LOGIN_ID        NUMBER       NOT NULL,
    USER_ID         NUMBER(15)   NOT NULL,
    START_TIME      DATE         NOT NULL,
    END_TIME        DATE,
    PID             NUMBER,
    SPID            VARCHAR2(9),
    TERMINAL_ID     VARCHAR2(30),
    LOGIN_NAME      VARCHAR2(30),
    SESSION_NUMBER  NUMBER,
    LOGIN_TYPE      VARCHAR2(30),
    CONSTRAINT FND_LOGINS_PK PRIMARY KEY (LOGIN_ID),
    CONSTRAINT FND_LOGINS_FK1 FOREIGN KEY (USER_ID) REFERENCES FND_USER
);
CREATE INDEX FND_LOGINS_N1 ON FND_LOGINS (USER_ID, START_TIME);

CREATE TABLE FND_LOGIN_RESPONSIBILITIES (
    LOGIN_ID           NUMBER     NOT NULL,
    RESP_APPL_ID       NUMBER(15) NOT NULL,
    RESPONSIBILITY_ID  NUMBER(15) NOT NULL,
    START_TIME         DATE       NOT NULL,
    END_TIME           DATE,
    LOGIN_RESP_ID      NUMBER     NOT NULL,
    AUDSID             NUMBER,
    CONSTRAINT FND_LOGIN_RESPONSIBILITIES_PK PRIMARY KEY (LOGIN_ID, LOGIN_RESP_ID),
    CONSTRAINT FND_LOGIN_RESPONSIBILITIES_FK1 FOREIGN KEY (LOGIN_ID) REFERENCES FND_LOGINS,
    CONSTRAINT FND_LOGIN_RESPONSIBILITIES_FK2 FOREIGN KEY (RESP_APPL_ID, RESPONSIBILITY_ID) REFERENCES FND_RESPONSIBILITY
);

INSERT INTO FND_ORACLE_USERID (ORACLE_ID, ORACLE_USERNAME, READ_ONLY_FLAG, INSTALL_GROUP_NUM, DESCRIPTION,
                               LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, '2001-03-05 10:50:00', 1, '2001-03-05 10:50:00', 1, 0
FROM (VALUES
    (0,   'APPLSYS', 'E', 0, 'Application Object Library account'),
    (101, 'GL',      'E', 1, 'General Ledger account'),
    (200, 'AP',      'E', 1, 'Payables account'),
    (201, 'PO',      'E', 1, 'Purchasing account'),
    (800, 'HR',      'E', 1, 'Human Resources account'),
    (900, 'APPS',    'U', 1, 'APPS account: the programs run under it'));

INSERT INTO FND_USER (USER_ID, USER_NAME, START_DATE, END_DATE, DESCRIPTION, EMPLOYEE_ID, EMAIL_ADDRESS, LAST_LOGON_DATE, PASSWORD_LIFESPAN_DAYS,
                      LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, column9, '2002-06-03 08:15:00', 0, column3, 0, 0
FROM (VALUES
    (0,    'SYSADMIN',    '2001-03-05 00:00:00', NULL,                  'System Administrator',             NULL, NULL,                      '2002-11-18 07:58:12', NULL),
    (1,    'AUTOINSTALL', '2001-03-05 00:00:00', NULL,                  'Installation and patching',        NULL, NULL,                      NULL,                  NULL),
    (6,    'GUEST',       '2001-03-05 00:00:00', NULL,                  'Guest application user',           NULL, NULL,                      NULL,                  NULL),
    (1001, 'JSMITH',      '2001-04-02 00:00:00', NULL,                  'Jennifer Smith, Payables clerk',   29,   'jennifer.smith@example.com', '2002-11-18 08:31:45', 90),
    (1002, 'MGARCIA',     '2001-04-02 00:00:00', NULL,                  'Maria Garcia, Buyer',              27,   'maria.garcia@example.com',   '2002-11-15 16:02:10', 90),
    (1003, 'RPATEL',      '2001-04-16 00:00:00', NULL,                  'Raj Patel, Senior accountant',     28,   'raj.patel@example.com',      '2002-11-18 09:12:30', 90),
    (1004, 'KCHEN',       '2001-05-07 00:00:00', NULL,                  'Kevin Chen, HR administrator',     26,   'kevin.chen@example.com',     '2002-11-12 13:44:02', 90),
    (1005, 'DWILLIAMS',   '2001-04-02 00:00:00', '2002-06-28 00:00:00', 'David Williams (left the company)', 30,  NULL,                        '2002-06-27 17:20:51', 90),
    (1006, 'LNGUYEN',     '2001-08-20 00:00:00', NULL,                  'Linh Nguyen, Payables supervisor', 31,   'linh.nguyen@example.com',    '2002-11-18 07:49:19', 90),
    (1007, 'CBAKER',      '2001-04-02 00:00:00', NULL,                  'Catherine Baker, Purchasing manager', 25, 'catherine.baker@example.com', '2002-11-14 10:05:33', 90),
    (1008, 'OPS_BATCH',   '2001-06-11 00:00:00', NULL,                  'Nightly batch submissions',        NULL, NULL,                      '2002-11-18 01:00:02', NULL),
    (1009, '陳美玲',      '2002-10-07 00:00:00', NULL,                  '陳美玲, Payables clerk (Nagoya)',  NULL, NULL,                      '2002-11-18 09:40:12', 90));

INSERT INTO FND_REQUEST_GROUPS (APPLICATION_ID, REQUEST_GROUP_ID, REQUEST_GROUP_NAME, REQUEST_GROUP_CODE, DESCRIPTION,
                                LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, '2001-03-05 11:30:00', 1, '2001-03-05 11:30:00', 1, 0
FROM (VALUES
    (1,   1, 'System Administrator Reports', 'SYSADMIN_REPORTS', 'Reports of the System Administrator'),
    (101, 2, 'GL Concurrent Program Group',  'GL_PROGRAMS',      'General Ledger programs and reports'),
    (200, 3, 'All Reports',                  'AP_ALL_REPORTS',   'Payables reports and programs'),
    (201, 4, 'All Reports',                  'PO_ALL_REPORTS',   'Purchasing reports and programs'),
    (800, 5, 'HR Reports',                   'HR_REPORTS',       'Human Resources reports'));

INSERT INTO FND_RESPONSIBILITY (APPLICATION_ID, RESPONSIBILITY_ID, RESPONSIBILITY_KEY, RESPONSIBILITY_NAME, DESCRIPTION, START_DATE, END_DATE,
                                DATA_GROUP_APPLICATION_ID, DATA_GROUP_ID, MENU_ID, GROUP_APPLICATION_ID, REQUEST_GROUP_ID, VERSION,
                                LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, '2001-03-05 00:00:00', column6, column1, 0, column7, column8, column9, '4',
       '2001-03-05 11:35:00', 1, '2001-03-05 11:35:00', 1, 0
FROM (VALUES
    (1,   20420, 'SYSTEM_ADMINISTRATOR',      'System Administrator',      'Users, responsibilities, printers, profiles and managers', NULL, 67850, 1,   1),
    (0,   20419, 'APPLICATION_DEVELOPER',     'Application Developer',     'Flexfields, lookups and program registration', NULL, 67851, NULL, NULL),
    (101, 20434, 'GENERAL_LEDGER_SUPER_USER', 'General Ledger Super User', 'Journals, period close and financial reports', NULL, 67852, 101, 2),
    (200, 20639, 'PAYABLES_MANAGER',          'Payables Manager',          'Invoices, payments and supplier maintenance', NULL, 67853, 200, 3),
    (200, 20640, 'PAYABLES_CLERK',            'Payables Clerk',            'Invoice entry and inquiry', NULL, 67854, 200, 3),
    (201, 20707, 'PURCHASING_SUPER_USER',     'Purchasing Super User',     'Requisitions, purchase orders and receipts', NULL, 67855, 201, 4),
    (800, 20536, 'US_HRMS_MANAGER',           'US HRMS Manager',           'People, organizations and assignments', NULL, 67856, 800, 5),
    (201, 20708, 'PURCHASING_INQUIRY',        'Purchasing Inquiry',        'Read-only purchasing views', '2002-01-31 00:00:00', 67857, 201, 4));

INSERT INTO FND_USER_RESPONSIBILITY (USER_ID, RESPONSIBILITY_APPLICATION_ID, RESPONSIBILITY_ID, START_DATE, END_DATE,
                                     LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column4, 0, column4, 0, 0
FROM (VALUES
    (0,    1,   20420, '2001-03-05 00:00:00', NULL),
    (0,    0,   20419, '2001-03-05 00:00:00', NULL),
    (1001, 200, 20640, '2001-04-02 00:00:00', NULL),
    (1002, 201, 20707, '2001-04-02 00:00:00', NULL),
    (1002, 201, 20708, '2001-04-02 00:00:00', '2002-01-31 00:00:00'),
    (1003, 101, 20434, '2001-04-16 00:00:00', NULL),
    (1003, 200, 20639, '2001-09-03 00:00:00', NULL),
    (1004, 800, 20536, '2001-05-07 00:00:00', NULL),
    (1005, 200, 20640, '2001-04-02 00:00:00', '2002-06-28 00:00:00'),
    (1006, 200, 20639, '2001-08-20 00:00:00', NULL),
    (1006, 200, 20640, '2001-08-20 00:00:00', NULL),
    (1007, 201, 20707, '2001-04-02 00:00:00', NULL),
    (1008, 101, 20434, '2001-06-11 00:00:00', NULL),
    (1008, 200, 20639, '2001-06-11 00:00:00', NULL),
    (1009, 200, 20640, '2002-10-07 00:00:00', NULL));

-- Sign-ons of the last two weeks, counted back from the day the database was built,
-- so that "the last ten days" always finds some of them.
INSERT INTO FND_LOGINS (LOGIN_ID, USER_ID, START_TIME, END_TIME, PID, SPID, TERMINAL_ID, LOGIN_NAME, SESSION_NUMBER, LOGIN_TYPE)
SELECT column1, column2,
       datetime('now', 'localtime', 'start of day', column3 || ' days', column4 || ' minutes'),
       CASE WHEN column5 IS NULL THEN NULL
            ELSE datetime('now', 'localtime', 'start of day', column3 || ' days', (column4 + column5) || ' minutes') END,
       column6, column7, column8, column9, column1 - 48000, 'FORM'
FROM (VALUES
    (48211, 1001, -14, 495, 270,  31, '21841', 'PC0412', 'jsmith'),
    (48230, 1006, -12, 470, 515,  44, '22107', 'PC0388', 'lnguyen'),
    (48262, 1003, -11, 540, 95,   52, '22490', 'PC0295', 'rpatel'),
    (48301, 1002, -9,  482, 410,  35, '23011', 'PC0510', 'mgarcia'),
    (48315, 1001, -8,  500, 240,  38, '23155', 'PC0412', 'jsmith'),
    (48342, 1007, -7,  605, 60,   41, '23420', 'PC0507', 'cbaker'),
    (48377, 1004, -6,  780, 125,  29, '23918', 'PC0233', 'kchen'),
    (48390, 1003, -5,  525, 380,  47, '24102', 'PC0295', 'rpatel'),
    (48412, 0,    -4,  455, 35,   33, '24388', 'CONSOLE', 'sysadmin'),
    (48436, 1006, -3,  468, 505,  44, '24650', 'PC0388', 'lnguyen'),
    (48461, 1001, -2,  497, 270,  31, '24907', 'PC0412', 'jsmith'),
    (48488, 1002, -1,  490, 180,  35, '25232', 'PC0510', 'mgarcia'),
    (48502, 1003,  0,  480, NULL, 52, '25471', 'PC0295', 'rpatel'));

INSERT INTO FND_LOGIN_RESPONSIBILITIES (LOGIN_ID, RESP_APPL_ID, RESPONSIBILITY_ID, START_TIME, END_TIME, LOGIN_RESP_ID, AUDSID)
SELECT L.LOGIN_ID, R.column2, R.column3, datetime(L.START_TIME, '+2 minutes'),
       CASE WHEN L.END_TIME IS NULL THEN NULL ELSE datetime(L.END_TIME, '-1 minutes') END,
       R.column4, 110000 + L.LOGIN_ID - 48000
FROM FND_LOGINS L
JOIN (VALUES
    (48211, 200, 20640, 1), (48230, 200, 20639, 1), (48230, 200, 20640, 2), (48262, 101, 20434, 1),
    (48301, 201, 20707, 1), (48315, 200, 20640, 1), (48342, 201, 20707, 1), (48377, 800, 20536, 1),
    (48390, 101, 20434, 1), (48390, 200, 20639, 2), (48412, 1, 20420, 1), (48436, 200, 20639, 1),
    (48461, 200, 20640, 1), (48488, 201, 20707, 1), (48502, 101, 20434, 1)) R
  ON R.column1 = L.LOGIN_ID;
