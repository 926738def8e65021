-- Concurrent processing: executables, request types, programs, incompatibilities,
-- the programs each request group offers, and the requests themselves.

CREATE TABLE FND_EXECUTABLES (
    APPLICATION_ID         NUMBER(15)    NOT NULL,
    EXECUTABLE_ID          NUMBER(15)    NOT NULL,
    EXECUTABLE_NAME        VARCHAR2(30)  NOT NULL,
    USER_EXECUTABLE_NAME   VARCHAR2(240) NOT NULL,
    EXECUTION_METHOD_CODE  VARCHAR2(1)   NOT NULL,
    EXECUTION_FILE_NAME    VARCHAR2(61),
    SUBROUTINE_NAME        VARCHAR2(30),
    DESCRIPTION            VARCHAR2(240),
    LAST_UPDATE_DATE       DATE          NOT NULL,
    LAST_UPDATED_BY        NUMBER(15)    NOT NULL,
    CREATION_DATE          DATE          NOT NULL,
    CREATED_BY             NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN      NUMBER(15),
    CONSTRAINT FND_EXECUTABLES_PK PRIMARY KEY (APPLICATION_ID, EXECUTABLE_ID),
    CONSTRAINT FND_EXECUTABLES_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION
);
CREATE UNIQUE INDEX FND_EXECUTABLES_U2 ON FND_EXECUTABLES (EXECUTABLE_NAME, APPLICATION_ID);

CREATE TABLE FND_CONCURRENT_REQUEST_CLASS (
    APPLICATION_ID      NUMBER(15)   NOT NULL,
    REQUEST_CLASS_ID    NUMBER(15)   NOT NULL,
    REQUEST_CLASS_NAME  VARCHAR2(30) NOT NULL,
    DESCRIPTION         VARCHAR2(80),
    LAST_UPDATE_DATE    DATE         NOT NULL,
    LAST_UPDATED_BY     NUMBER(15)   NOT NULL,
    CREATION_DATE       DATE         NOT NULL,
    CREATED_BY          NUMBER(15)   NOT NULL,
    LAST_UPDATE_LOGIN   NUMBER(15),
    CONSTRAINT FND_CONC_REQUEST_CLASS_PK PRIMARY KEY (APPLICATION_ID, REQUEST_CLASS_ID)
);

CREATE TABLE FND_CONCURRENT_PROGRAMS (
    APPLICATION_ID                NUMBER(15)    NOT NULL,
    CONCURRENT_PROGRAM_ID         NUMBER(15)    NOT NULL,
    CONCURRENT_PROGRAM_NAME       VARCHAR2(30)  NOT NULL,
    USER_CONCURRENT_PROGRAM_NAME  VARCHAR2(240) NOT NULL,
    DESCRIPTION                   VARCHAR2(240),
    EXECUTABLE_APPLICATION_ID     NUMBER(15),
    EXECUTABLE_ID                 NUMBER(15),
    EXECUTION_METHOD_CODE         VARCHAR2(1)   NOT NULL,
    ARGUMENT_METHOD_CODE          VARCHAR2(1)   NOT NULL,
    QUEUE_CONTROL_FLAG            VARCHAR2(1)   NOT NULL,
    QUEUE_METHOD_CODE             VARCHAR2(1)   NOT NULL,
    REQUEST_SET_FLAG              VARCHAR2(1)   NOT NULL,
    ENABLED_FLAG                  VARCHAR2(1)   NOT NULL,
    PRINT_FLAG                    VARCHAR2(1)   NOT NULL,
    RUN_ALONE_FLAG                VARCHAR2(1)   NOT NULL,
    SRS_FLAG                      VARCHAR2(1)   NOT NULL,
    CLASS_APPLICATION_ID          NUMBER(15),
    CONCURRENT_CLASS_ID           NUMBER(15),
    EXECUTION_OPTIONS             VARCHAR2(250),
    SAVE_OUTPUT_FLAG              VARCHAR2(1),
    REQUIRED_STYLE                VARCHAR2(1)   NOT NULL,
    OUTPUT_PRINT_STYLE            VARCHAR2(30),
    PRINTER_NAME                  VARCHAR2(30),
    MINIMUM_WIDTH                 NUMBER(15),
    MAXIMUM_WIDTH                 NUMBER(15),
    MINIMUM_LENGTH                NUMBER(15),
    MAXIMUM_LENGTH                NUMBER(15),
    OUTPUT_FILE_TYPE              VARCHAR2(4),
    LAST_UPDATE_DATE              DATE          NOT NULL,
    LAST_UPDATED_BY               NUMBER(15)    NOT NULL,
    CREATION_DATE                 DATE          NOT NULL,
    CREATED_BY                    NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN             NUMBER(15),
    CONSTRAINT FND_CONCURRENT_PROGRAMS_PK PRIMARY KEY (APPLICATION_ID, CONCURRENT_PROGRAM_ID),
    CONSTRAINT FND_CONCURRENT_PROGRAMS_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION,
    CONSTRAINT FND_CONCURRENT_PROGRAMS_FK2 FOREIGN KEY (EXECUTABLE_APPLICATION_ID, EXECUTABLE_ID) REFERENCES FND_EXECUTABLES,
    CONSTRAINT FND_CONCURRENT_PROGRAMS_FK3 FOREIGN KEY (CLASS_APPLICATION_ID, CONCURRENT_CLASS_ID) REFERENCES FND_CONCURRENT_REQUEST_CLASS
);
CREATE UNIQUE INDEX FND_CONCURRENT_PROGRAMS_U2 ON FND_CONCURRENT_PROGRAMS (APPLICATION_ID, CONCURRENT_PROGRAM_NAME);

CREATE VIEW FND_CONCURRENT_PROGRAMS_VL AS
SELECT APPLICATION_ID, CONCURRENT_PROGRAM_ID, CONCURRENT_PROGRAM_NAME, USER_CONCURRENT_PROGRAM_NAME, DESCRIPTION,
       EXECUTABLE_APPLICATION_ID, EXECUTABLE_ID, EXECUTION_METHOD_CODE, ARGUMENT_METHOD_CODE,
       QUEUE_CONTROL_FLAG, QUEUE_METHOD_CODE, REQUEST_SET_FLAG, ENABLED_FLAG, PRINT_FLAG, RUN_ALONE_FLAG, SRS_FLAG,
       CLASS_APPLICATION_ID, CONCURRENT_CLASS_ID, EXECUTION_OPTIONS, SAVE_OUTPUT_FLAG, REQUIRED_STYLE,
       OUTPUT_PRINT_STYLE, PRINTER_NAME, MINIMUM_WIDTH, MAXIMUM_WIDTH, MINIMUM_LENGTH, MAXIMUM_LENGTH,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM FND_CONCURRENT_PROGRAMS;

CREATE TABLE FND_CONCURRENT_PROGRAM_SERIAL (
    RUNNING_APPLICATION_ID         NUMBER(15)  NOT NULL,
    RUNNING_CONCURRENT_PROGRAM_ID  NUMBER(15)  NOT NULL,
    TO_RUN_APPLICATION_ID          NUMBER(15)  NOT NULL,
    TO_RUN_CONCURRENT_PROGRAM_ID   NUMBER(15)  NOT NULL,
    RUNNING_TYPE                   VARCHAR2(1) NOT NULL,
    TO_RUN_TYPE                    VARCHAR2(1) NOT NULL,
    LAST_UPDATE_DATE               DATE        NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)  NOT NULL,
    CREATION_DATE                  DATE        NOT NULL,
    CREATED_BY                     NUMBER(15)  NOT NULL,
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT FND_CONC_PROGRAM_SERIAL_PK PRIMARY KEY (RUNNING_APPLICATION_ID, RUNNING_CONCURRENT_PROGRAM_ID,
                                                             TO_RUN_APPLICATION_ID, TO_RUN_CONCURRENT_PROGRAM_ID),
    CONSTRAINT FND_CONC_PROGRAM_SERIAL_FK1 FOREIGN KEY (RUNNING_APPLICATION_ID, RUNNING_CONCURRENT_PROGRAM_ID)
        REFERENCES FND_CONCURRENT_PROGRAMS,
    CONSTRAINT FND_CONC_PROGRAM_SERIAL_FK2 FOREIGN KEY (TO_RUN_APPLICATION_ID, TO_RUN_CONCURRENT_PROGRAM_ID)
        REFERENCES FND_CONCURRENT_PROGRAMS
);

CREATE TABLE FND_REQUEST_GROUP_UNITS (
    APPLICATION_ID       NUMBER(15)  NOT NULL,
    REQUEST_GROUP_ID     NUMBER(15)  NOT NULL,
    REQUEST_UNIT_TYPE    VARCHAR2(1) NOT NULL,
    UNIT_APPLICATION_ID  NUMBER(15)  NOT NULL,
    REQUEST_UNIT_ID      NUMBER(15)  NOT NULL,
    LAST_UPDATE_DATE     DATE        NOT NULL,
    LAST_UPDATED_BY      NUMBER(15)  NOT NULL,
    CREATION_DATE        DATE        NOT NULL,
    CREATED_BY           NUMBER(15)  NOT NULL,
    LAST_UPDATE_LOGIN    NUMBER(15),
    CONSTRAINT FND_REQUEST_GROUP_UNITS_PK PRIMARY KEY (APPLICATION_ID, REQUEST_GROUP_ID, REQUEST_UNIT_TYPE, UNIT_APPLICATION_ID, REQUEST_UNIT_ID),
    CONSTRAINT FND_REQUEST_GROUP_UNITS_FK1 FOREIGN KEY (APPLICATION_ID, REQUEST_GROUP_ID) REFERENCES FND_REQUEST_GROUPS,
    CONSTRAINT FND_REQUEST_GROUP_UNITS_FK2 FOREIGN KEY (UNIT_APPLICATION_ID, REQUEST_UNIT_ID) REFERENCES FND_CONCURRENT_PROGRAMS
);

CREATE TABLE FND_CONCURRENT_REQUESTS (
    REQUEST_ID                     NUMBER(15)    NOT NULL,
    LAST_UPDATE_DATE               DATE          NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)    NOT NULL,
    REQUEST_DATE                   DATE          NOT NULL,
    REQUESTED_BY                   NUMBER(15)    NOT NULL,
    PHASE_CODE                     VARCHAR2(1)   NOT NULL,
    STATUS_CODE                    VARCHAR2(1)   NOT NULL,
    PRIORITY_REQUEST_ID            NUMBER(15)    NOT NULL,
    PRIORITY                       NUMBER(15)    NOT NULL,
    REQUESTED_START_DATE           DATE          NOT NULL,
    HOLD_FLAG                      VARCHAR2(1)   NOT NULL,
    HAS_SUB_REQUEST                VARCHAR2(1)   NOT NULL,
    IS_SUB_REQUEST                 VARCHAR2(1)   NOT NULL,
    PARENT_REQUEST_ID              NUMBER(15),
    PROGRAM_APPLICATION_ID         NUMBER(15)    NOT NULL,
    CONCURRENT_PROGRAM_ID          NUMBER(15)    NOT NULL,
    RESPONSIBILITY_APPLICATION_ID  NUMBER(15)    NOT NULL,
    RESPONSIBILITY_ID              NUMBER(15)    NOT NULL,
    ORACLE_ID                      NUMBER(15)    NOT NULL,
    CONTROLLING_MANAGER            NUMBER(15),
    ACTUAL_START_DATE              DATE,
    ACTUAL_COMPLETION_DATE         DATE,
    COMPLETION_TEXT                VARCHAR2(240),
    ARGUMENT_TEXT                  VARCHAR2(240),
    NUMBER_OF_ARGUMENTS            NUMBER(3),
    ARGUMENT1                      VARCHAR2(240),
    ARGUMENT2                      VARCHAR2(240),
    ARGUMENT3                      VARCHAR2(240),
    LOGFILE_NAME                   VARCHAR2(255),
    OUTFILE_NAME                   VARCHAR2(255),
    PRINTER                        VARCHAR2(30),
    PRINT_STYLE                    VARCHAR2(30),
    NUMBER_OF_COPIES               NUMBER(15),
    DESCRIPTION                    VARCHAR2(100),
    CREATION_DATE                  DATE,
    CREATED_BY                     NUMBER(15),
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT FND_CONCURRENT_REQUESTS_PK PRIMARY KEY (REQUEST_ID),
    CONSTRAINT FND_CONCURRENT_REQUESTS_FK1 FOREIGN KEY (PROGRAM_APPLICATION_ID, CONCURRENT_PROGRAM_ID) REFERENCES FND_CONCURRENT_PROGRAMS,
    CONSTRAINT FND_CONCURRENT_REQUESTS_FK2 FOREIGN KEY (REQUESTED_BY) REFERENCES FND_USER,
    CONSTRAINT FND_CONCURRENT_REQUESTS_FK3 FOREIGN KEY (RESPONSIBILITY_APPLICATION_ID, RESPONSIBILITY_ID) REFERENCES FND_RESPONSIBILITY,
    CONSTRAINT FND_CONCURRENT_REQUESTS_FK4 FOREIGN KEY (ORACLE_ID) REFERENCES FND_ORACLE_USERID,
    CONSTRAINT FND_CONCURRENT_REQUESTS_C1 CHECK (PHASE_CODE IN ('C', 'I', 'P', 'R'))
);
CREATE INDEX FND_CONCURRENT_REQUESTS_N1 ON FND_CONCURRENT_REQUESTS (REQUESTED_BY);
CREATE INDEX FND_CONCURRENT_REQUESTS_N2 ON FND_CONCURRENT_REQUESTS (PHASE_CODE, STATUS_CODE);
CREATE INDEX FND_CONCURRENT_REQUESTS_N3 ON FND_CONCURRENT_REQUESTS (CONCURRENT_PROGRAM_ID, PROGRAM_APPLICATION_ID);

INSERT INTO FND_EXECUTABLES (APPLICATION_ID, EXECUTABLE_ID, EXECUTABLE_NAME, USER_EXECUTABLE_NAME, EXECUTION_METHOD_CODE,
                             EXECUTION_FILE_NAME, SUBROUTINE_NAME, DESCRIPTION,
                             LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, '2001-03-05 12:40:00', 1, '2001-03-05 12:40:00', 1, 0
FROM (VALUES
    (0,   101, 'FNDSCURS',     'Active Users',                        'P', 'FNDSCURS',        NULL,       'Lists the users signed on now'),
    (0,   102, 'FNDCPPUR',     'Purge Concurrent Requests',           'A', 'FNDCPPUR',        NULL,       'Removes old requests, their log and output files'),
    (0,   103, 'FNDWFPRG',     'Purge Workflow Runtime Data',         'I', 'WF_PURGE.TOTAL',  NULL,       'Stored procedure that purges completed workflow items'),
    (101, 201, 'GLLEZL',       'Journal Import',                      'A', 'GLLEZL',          NULL,       'Creates journals from the interface table'),
    (101, 202, 'GLPPOS',       'Posting',                             'A', 'GLPPOS',          NULL,       'Posts journal batches to the balances'),
    (101, 203, 'GLTRBAL',      'Trial Balance',                       'P', 'GLTRBAL',         NULL,       NULL),
    (101, 205, 'GLDRICCP',     'Daily Rates Loader',                  'L', 'GLDRICCP',        NULL,       'Loads daily conversion rates from a file'),
    (200, 301, 'APXIIMPT',     'Payables Open Interface Import',      'P', 'APXIIMPT',        NULL,       NULL),
    (200, 302, 'APXINRIR',     'Invoice Register',                    'P', 'APXINRIR',        NULL,       NULL),
    (200, 303, 'APXPBBLD',     'Build Payments',                      'P', 'APXPBBLD',        NULL,       NULL),
    (200, 304, 'APXTRBAL',     'Accounts Payable Trial Balance',      'P', 'APXTRBAL',        NULL,       NULL),
    (200, 306, 'XXAP_DUP_INV', 'Duplicate Invoice Check',             'Q', 'XXAP_DUP_INV',    NULL,       'Site script: invoices entered twice'),
    (201, 401, 'POXPOPAD',     'Purchase Order Detail Report',        'P', 'POXPOPAD',        NULL,       NULL),
    (201, 402, 'POXPRPOP',     'Printed Purchase Order Report',       'P', 'POXPRPOP',        NULL,       NULL),
    (201, 403, 'RVCTP',        'Receiving Transaction Processor',     'C', 'RVCTP',           'rvctp_main', 'Processes receiving transactions from the interface'),
    (201, 404, 'POXVDLST',     'Supplier Listing',                    'P', 'POXVDLST',        NULL,       NULL),
    (800, 501, 'PERRPEMP',     'Employee Summary',                    'P', 'PERRPEMP',        NULL,       NULL),
    (0,   104, 'FNDHOSTCP',    'Copy Output Files',                   'H', 'FNDHOSTCP',       NULL,       'Shell script that copies request output to the archive'));

INSERT INTO FND_CONCURRENT_REQUEST_CLASS (APPLICATION_ID, REQUEST_CLASS_ID, REQUEST_CLASS_NAME, DESCRIPTION,
                                          LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, '2001-03-05 12:45:00', 1, '2001-03-05 12:45:00', 1, 0
FROM (VALUES
    (0,   1, 'Purge',       'Purge programs, run at night'),
    (101, 2, 'Period Close','Programs of the month-end close'),
    (200, 3, 'Payment Run', 'Programs of a payment batch'));

INSERT INTO FND_CONCURRENT_PROGRAMS (APPLICATION_ID, CONCURRENT_PROGRAM_ID, CONCURRENT_PROGRAM_NAME, USER_CONCURRENT_PROGRAM_NAME, DESCRIPTION,
                                     EXECUTABLE_APPLICATION_ID, EXECUTABLE_ID, EXECUTION_METHOD_CODE, ARGUMENT_METHOD_CODE,
                                     QUEUE_CONTROL_FLAG, QUEUE_METHOD_CODE, REQUEST_SET_FLAG, ENABLED_FLAG, PRINT_FLAG, RUN_ALONE_FLAG, SRS_FLAG,
                                     CLASS_APPLICATION_ID, CONCURRENT_CLASS_ID, EXECUTION_OPTIONS, SAVE_OUTPUT_FLAG, REQUIRED_STYLE,
                                     OUTPUT_PRINT_STYLE, PRINTER_NAME, MINIMUM_WIDTH, MAXIMUM_WIDTH, MINIMUM_LENGTH, MAXIMUM_LENGTH,
                                     OUTPUT_FILE_TYPE, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT P.column1, P.column2, P.column3, P.column4, P.column5, P.column1, P.column6, E.EXECUTION_METHOD_CODE, P.column7,
       'N', 'I', 'N', P.column8, P.column9, P.column10, P.column11, P.column12, P.column13, P.column14, 'Y', 'N',
       P.column15, NULL, P.column16, 180, P.column17, 66, 'TEXT', '2002-04-22 15:10:00', 1, '2001-03-05 12:50:00', 1, 0
FROM (VALUES
    (0,   31001, 'FNDSCURS',     'Active Users',                            'Users signed on to the applications now',              101, 'N', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'LANDSCAPE', 132, 45),
    (0,   31002, 'FNDCPPUR',     'Purge Concurrent Request and/or Manager Data', 'Purges requests and manager logs older than a given age', 102, 'D', 'Y', 'N', 'N', 'Y', 0,    1,    NULL,            'PORTRAIT',  80,  66),
    (0,   31003, 'FNDWFPRG',     'Purge Obsolete Workflow Runtime Data',    'Purges closed workflow items',                         103, 'D', 'Y', 'N', 'N', 'Y', 0,    1,    NULL,            'PORTRAIT',  80,  66),
    (0,   31004, 'FNDHOSTCP',    'Copy Output Files to Archive',            NULL,                                                   104, 'D', 'Y', 'N', 'N', 'N', NULL, NULL, NULL,            'PORTRAIT',  80,  66),
    (101, 31101, 'GLLEZL',       'Journal Import',                          'Imports journals from the GL interface',               201, 'D', 'Y', 'Y', 'N', 'Y', 101,  2,    NULL,            'LANDSCAPE', 132, 45),
    (101, 31102, 'GLPPOS',       'Posting',                                 'Posts journal batches',                                202, 'D', 'Y', 'Y', 'Y', 'Y', 101,  2,    NULL,            'LANDSCAPE', 132, 45),
    (101, 31103, 'GLTRBAL',      'Trial Balance - Detail',                  'Trial balance of one period, by account: the opening balance, the period''s activity and the closing balance of each account in the range asked for, in the functional or a foreign currency, with a page break at each balancing segment value', 203, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, 'VERSION=2.0b',  'LANDWIDE',  180, 45),
    (101, 31104, 'GLDRICCP',     'Daily Rates Import',                      'Loads daily conversion rates',                         205, 'D', 'N', 'N', 'N', 'Y', NULL, NULL, NULL,            'PORTRAIT',  80,  66),
    (200, 31201, 'APXIIMPT',     'Payables Open Interface Import',          'Creates invoices from the open interface tables',      301, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'LANDSCAPE', 132, 45),
    (200, 31202, 'APXINRIR',     'Invoice Register',                        'Invoices entered in a date range, with their totals',  302, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, 'VERSION=2.0b',  'LANDSCAPE', 132, 45),
    (200, 31203, 'APXPBBLD',     'Build Payments',                          'Selects the invoices of a payment batch',              303, 'D', 'Y', 'N', 'N', 'Y', 200,  3,    NULL,            'PORTRAIT',  80,  66),
    (200, 31204, 'APXTRBAL',     'Accounts Payable Trial Balance',          'Open liabilities by supplier as of a date',            304, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'LANDWIDE',  180, 45),
    (200, 31205, 'XXAP_DUP_INV', 'Duplicate Invoice Check',                 'Site report: the same invoice entered twice',          306, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'LANDSCAPE', 132, 45),
    (201, 31301, 'POXPOPAD',     'Purchase Order Detail Report',            'Purchase orders with lines, shipments and amounts',    401, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, 'VERSION=2.0b',  'LANDSCAPE', 132, 45),
    (201, 31302, 'POXPRPOP',     'Printed Purchase Order Report (Portrait)','Prints purchase orders to send to suppliers',          402, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'PORTRAIT',  80,  66),
    (201, 31303, 'RVCTP',        'Receiving Transaction Processor',         'Processes pending receiving transactions',             403, 'D', 'Y', 'N', 'N', 'Y', NULL, NULL, NULL,            'PORTRAIT',  80,  66),
    (201, 31304, 'POXVDLST',     'Supplier Listing',                        'Suppliers with their sites',                           404, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'LANDSCAPE', 132, 45),
    (800, 31801, 'PERRPEMP',     'Employee Summary',                        'Employees with their assignments',                     501, 'D', 'Y', 'Y', 'N', 'Y', NULL, NULL, NULL,            'PORTRAIT',  80,  66)) P
JOIN FND_EXECUTABLES E ON E.APPLICATION_ID = P.column1 AND E.EXECUTABLE_ID = P.column6;

INSERT INTO FND_CONCURRENT_PROGRAM_SERIAL (RUNNING_APPLICATION_ID, RUNNING_CONCURRENT_PROGRAM_ID, TO_RUN_APPLICATION_ID, TO_RUN_CONCURRENT_PROGRAM_ID,
                                           RUNNING_TYPE, TO_RUN_TYPE, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, 'P', column5, '2001-03-05 12:55:00', 1, '2001-03-05 12:55:00', 1, 0
FROM (VALUES
    (101, 31102, 101, 31102, 'P'),
    (101, 31102, 101, 31101, 'P'),
    (101, 31101, 101, 31102, 'P'),
    (200, 31203, 200, 31201, 'P'),
    (200, 31201, 200, 31203, 'P'),
    (200, 31203, 200, 31203, 'S'),
    (0,   31002, 0,   31003, 'P'));

INSERT INTO FND_REQUEST_GROUP_UNITS (APPLICATION_ID, REQUEST_GROUP_ID, REQUEST_UNIT_TYPE, UNIT_APPLICATION_ID, REQUEST_UNIT_ID,
                                     LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, 'P', column3, column4, '2001-03-05 13:00:00', 1, '2001-03-05 13:00:00', 1, 0
FROM (VALUES
    (1,   1, 0,   31001), (1,   1, 0,   31002), (1,   1, 0,   31003), (1,   1, 0,   31004),
    (101, 2, 101, 31101), (101, 2, 101, 31102), (101, 2, 101, 31103), (101, 2, 101, 31104),
    (200, 3, 200, 31201), (200, 3, 200, 31202), (200, 3, 200, 31203), (200, 3, 200, 31204), (200, 3, 200, 31205),
    (200, 3, 201, 31304),
    (201, 4, 201, 31301), (201, 4, 201, 31302), (201, 4, 201, 31303), (201, 4, 201, 31304),
    (800, 5, 800, 31801));
