-- Profile options with their values at the four levels (10001 site, 10002
-- application, 10003 responsibility, 10004 user), and the printers with the types,
-- styles and drivers they support.

CREATE TABLE FND_PROFILE_OPTIONS (
    APPLICATION_ID            NUMBER(15)    NOT NULL,
    PROFILE_OPTION_ID         NUMBER(15)    NOT NULL,
    PROFILE_OPTION_NAME       VARCHAR2(80)  NOT NULL,
    USER_PROFILE_OPTION_NAME  VARCHAR2(240) NOT NULL,
    DESCRIPTION               VARCHAR2(240),
    SITE_ENABLED_FLAG         VARCHAR2(1)   NOT NULL,
    APP_ENABLED_FLAG          VARCHAR2(1)   NOT NULL,
    RESP_ENABLED_FLAG         VARCHAR2(1)   NOT NULL,
    USER_ENABLED_FLAG         VARCHAR2(1)   NOT NULL,
    USER_CHANGEABLE_FLAG      VARCHAR2(1)   NOT NULL,
    USER_VISIBLE_FLAG         VARCHAR2(1)   NOT NULL,
    START_DATE_ACTIVE         DATE          NOT NULL,
    END_DATE_ACTIVE           DATE,
    LAST_UPDATE_DATE          DATE          NOT NULL,
    LAST_UPDATED_BY           NUMBER(15)    NOT NULL,
    CREATION_DATE             DATE          NOT NULL,
    CREATED_BY                NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN         NUMBER(15),
    CONSTRAINT FND_PROFILE_OPTIONS_PK PRIMARY KEY (APPLICATION_ID, PROFILE_OPTION_ID),
    CONSTRAINT FND_PROFILE_OPTIONS_UK1 UNIQUE (PROFILE_OPTION_NAME),
    CONSTRAINT FND_PROFILE_OPTIONS_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION
);

CREATE TABLE FND_PROFILE_OPTION_VALUES (
    APPLICATION_ID              NUMBER(15)    NOT NULL,
    PROFILE_OPTION_ID           NUMBER(15)    NOT NULL,
    LEVEL_ID                    NUMBER(15)    NOT NULL,
    LEVEL_VALUE                 NUMBER(15)    NOT NULL,
    LEVEL_VALUE_APPLICATION_ID  NUMBER(15),
    PROFILE_OPTION_VALUE        VARCHAR2(240),
    LAST_UPDATE_DATE            DATE          NOT NULL,
    LAST_UPDATED_BY             NUMBER(15)    NOT NULL,
    CREATION_DATE               DATE          NOT NULL,
    CREATED_BY                  NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN           NUMBER(15),
    CONSTRAINT FND_PROFILE_OPTION_VALUES_PK PRIMARY KEY (APPLICATION_ID, PROFILE_OPTION_ID, LEVEL_ID, LEVEL_VALUE),
    CONSTRAINT FND_PROFILE_OPTION_VALUES_FK1 FOREIGN KEY (APPLICATION_ID, PROFILE_OPTION_ID) REFERENCES FND_PROFILE_OPTIONS,
    CONSTRAINT FND_PROFILE_OPTION_VALUES_C1 CHECK (LEVEL_ID IN (10001, 10002, 10003, 10004))
);

CREATE TABLE FND_PRINTER_TYPES (
    PRINTER_TYPE       VARCHAR2(30)  NOT NULL,
    DESCRIPTION        VARCHAR2(80),
    LAST_UPDATE_DATE   DATE          NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)    NOT NULL,
    CREATION_DATE      DATE          NOT NULL,
    CREATED_BY         NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_PRINTER_TYPES_PK PRIMARY KEY (PRINTER_TYPE)
);

CREATE TABLE FND_PRINTER_STYLES (
    PRINTER_STYLE_NAME       VARCHAR2(30)  NOT NULL,
    USER_PRINTER_STYLE_NAME  VARCHAR2(80)  NOT NULL,
    SEQUENCE                 NUMBER(3)     NOT NULL,
    WIDTH                    NUMBER(3)     NOT NULL,
    LENGTH                   NUMBER(3)     NOT NULL,
    ORIENTATION              VARCHAR2(30),
    SRW_DRIVER               VARCHAR2(255),
    DESCRIPTION              VARCHAR2(255),
    LAST_UPDATE_DATE         DATE          NOT NULL,
    LAST_UPDATED_BY          NUMBER(15)    NOT NULL,
    CREATION_DATE            DATE          NOT NULL,
    CREATED_BY               NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN        NUMBER(15),
    CONSTRAINT FND_PRINTER_STYLES_PK PRIMARY KEY (PRINTER_STYLE_NAME)
);

CREATE TABLE FND_PRINTER_DRIVERS (
    PRINTER_DRIVER_NAME         VARCHAR2(30)   NOT NULL,
    USER_PRINTER_DRIVER_NAME    VARCHAR2(80)   NOT NULL,
    PRINTER_DRIVER_METHOD_CODE  VARCHAR2(1)    NOT NULL,
    SPOOL_FLAG                  VARCHAR2(1)    NOT NULL,
    SRW_DRIVER                  VARCHAR2(255),
    COMMAND_NAME                VARCHAR2(255),
    ARGUMENTS                   VARCHAR2(2000),
    INITIALIZATION              VARCHAR2(1000),
    RESET                       VARCHAR2(1000),
    DESCRIPTION                 VARCHAR2(80),
    LAST_UPDATE_DATE            DATE           NOT NULL,
    LAST_UPDATED_BY             NUMBER(15)     NOT NULL,
    CREATION_DATE               DATE           NOT NULL,
    CREATED_BY                  NUMBER(15)     NOT NULL,
    LAST_UPDATE_LOGIN           NUMBER(15),
    CONSTRAINT FND_PRINTER_DRIVERS_PK PRIMARY KEY (PRINTER_DRIVER_NAME)
);

CREATE TABLE FND_PRINTER_INFORMATION (
    PRINTER_TYPE       VARCHAR2(30) NOT NULL,
    PRINTER_STYLE      VARCHAR2(30) NOT NULL,
    PRINTER_DRIVER     VARCHAR2(30) NOT NULL,
    LAST_UPDATE_DATE   DATE         NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)   NOT NULL,
    CREATION_DATE      DATE         NOT NULL,
    CREATED_BY         NUMBER(15)   NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_PRINTER_INFORMATION_PK PRIMARY KEY (PRINTER_TYPE, PRINTER_STYLE),
    CONSTRAINT FND_PRINTER_INFORMATION_FK1 FOREIGN KEY (PRINTER_TYPE) REFERENCES FND_PRINTER_TYPES,
    CONSTRAINT FND_PRINTER_INFORMATION_FK2 FOREIGN KEY (PRINTER_STYLE) REFERENCES FND_PRINTER_STYLES,
    CONSTRAINT FND_PRINTER_INFORMATION_FK3 FOREIGN KEY (PRINTER_DRIVER) REFERENCES FND_PRINTER_DRIVERS
);

CREATE TABLE FND_PRINTER (
    PRINTER_NAME       VARCHAR2(30) NOT NULL,
    PRINTER_TYPE       VARCHAR2(30) NOT NULL,
    DESCRIPTION        VARCHAR2(80),
    LAST_UPDATE_DATE   DATE         NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)   NOT NULL,
    CREATION_DATE      DATE         NOT NULL,
    CREATED_BY         NUMBER(15)   NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_PRINTER_PK PRIMARY KEY (PRINTER_NAME),
    CONSTRAINT FND_PRINTER_FK1 FOREIGN KEY (PRINTER_TYPE) REFERENCES FND_PRINTER_TYPES
);

INSERT INTO FND_PROFILE_OPTIONS (APPLICATION_ID, PROFILE_OPTION_ID, PROFILE_OPTION_NAME, USER_PROFILE_OPTION_NAME, DESCRIPTION,
                                 SITE_ENABLED_FLAG, APP_ENABLED_FLAG, RESP_ENABLED_FLAG, USER_ENABLED_FLAG, USER_CHANGEABLE_FLAG, USER_VISIBLE_FLAG,
                                 START_DATE_ACTIVE, END_DATE_ACTIVE, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, 'Y', column6, column7, column8, column9, 'Y',
       '2001-03-05 00:00:00', NULL, '2001-03-05 14:00:00', 1, '2001-03-05 14:00:00', 1, 0
FROM (VALUES
    (0,   1001, 'SITENAME',              'Site Name',                                'Name of the installation shown in the title bar', 'N', 'N', 'N', 'N'),
    (0,   1002, 'PRINTER',               'Printer',                                  'Default printer of concurrent requests',          'Y', 'Y', 'Y', 'Y'),
    (0,   1003, 'CONC_COPIES',           'Concurrent:Report Copies',                 'Number of copies printed of each report',         'Y', 'Y', 'Y', 'Y'),
    (0,   1004, 'SIGNONAUDIT:LEVEL',     'Sign-On:Audit Level',                      'What the sign-on audit records',                  'Y', 'Y', 'Y', 'N'),
    (0,   1005, 'ORG_ID',                'MO: Operating Unit',                       'Operating unit of a responsibility',              'Y', 'Y', 'N', 'N'),
    (0,   1006, 'ICX_DATE_FORMAT_MASK',  'ICX: Date format mask',                    'Date format of the self-service pages',           'Y', 'Y', 'Y', 'Y'),
    (101, 1101, 'GL_SET_OF_BKS_NAME',    'GL Set of Books Name',                     'Set of books of a responsibility',                'Y', 'Y', 'N', 'N'),
    (101, 1102, 'GL_SET_OF_BKS_ID',      'GL Set of Books ID',                       NULL,                                              'Y', 'Y', 'N', 'N'),
    (200, 1201, 'AP_USE_INV_BATCH_CONTROLS', 'AP: Use Invoice Batch Controls',       'Whether invoices are entered in batches',         'Y', 'Y', 'Y', 'N'),
    (201, 1301, 'PO_NEED_BY_PROMISE_DEFAULTING', 'PO: Default PO Promise Date from Need By Date', NULL,                             'Y', 'Y', 'Y', 'N'),
    (800, 1801, 'PER_BUSINESS_GROUP_ID', 'HR: Business Group',                       'Business group of a responsibility',              'Y', 'Y', 'N', 'N'),
    (0,   1007, 'FLEXVIEW_DEBUG',        'Flexfields:Validate On Server',            'Never set at this site',                          'Y', 'Y', 'Y', 'Y'));

INSERT INTO FND_PROFILE_OPTION_VALUES (APPLICATION_ID, PROFILE_OPTION_ID, LEVEL_ID, LEVEL_VALUE, LEVEL_VALUE_APPLICATION_ID, PROFILE_OPTION_VALUE,
                                       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, '2001-06-18 10:00:00', 0, '2001-03-05 14:00:00', 1, 0
FROM (VALUES
    (0,   1001, 10001, 0,     NULL, 'VISION OPERATIONS (DEMO)'),
    (0,   1002, 10001, 0,     NULL, 'hq_lj4si_2'),
    (0,   1002, 10004, 1001,  NULL, 'ap_line_1'),
    (0,   1002, 10003, 20707, 201,  'po_lj4si_1'),
    (0,   1003, 10001, 0,     NULL, '1'),
    (0,   1003, 10002, 201,   NULL, '2'),
    (0,   1004, 10001, 0,     NULL, 'FORM'),
    (0,   1005, 10002, 200,   NULL, '204'),
    (0,   1005, 10003, 20639, 200,  '204'),
    (0,   1005, 10003, 20707, 201,  '204'),
    (0,   1006, 10001, 0,     NULL, 'MM/DD/RRRR'),
    (0,   1006, 10004, 1003,  NULL, 'DD-MON-RRRR'),
    (101, 1101, 10002, 101,   NULL, 'Vision Operations (USA)'),
    (101, 1101, 10003, 20639, 200,  'Vision Operations (USA)'),
    (101, 1102, 10002, 101,   NULL, '1'),
    (200, 1201, 10001, 0,     NULL, 'Y'),
    (201, 1301, 10001, 0,     NULL, 'Y'),
    (800, 1801, 10003, 20536, 800,  '202'));

INSERT INTO FND_PRINTER_TYPES (PRINTER_TYPE, DESCRIPTION, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, '2001-03-05 14:10:00', 1, '2001-03-05 14:10:00', 1, 0
FROM (VALUES
    ('HPLJ4SI',  'HP LaserJet 4Si'),
    ('LINE',     'Line printer, 132 columns'),
    ('PS',       'PostScript printer'));

INSERT INTO FND_PRINTER_STYLES (PRINTER_STYLE_NAME, USER_PRINTER_STYLE_NAME, SEQUENCE, WIDTH, LENGTH, ORIENTATION, SRW_DRIVER, DESCRIPTION,
                                LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, '2001-03-05 14:10:00', 1, '2001-03-05 14:10:00', 1, 0
FROM (VALUES
    ('PORTRAIT',  'Portrait',          1, 80,  66, 'Portrait',  'P',   'Standard portrait page'),
    ('LANDSCAPE', 'Landscape',         2, 132, 45, 'Landscape', 'L',   'Standard landscape page'),
    ('LANDWIDE',  'Landwide',          3, 180, 45, 'Landscape', 'W',   'Landscape in a small font'),
    ('A4',        'A4 Portrait',       4, 80,  70, 'Portrait',  'A4',  'Portrait on A4 paper'));

INSERT INTO FND_PRINTER_DRIVERS (PRINTER_DRIVER_NAME, USER_PRINTER_DRIVER_NAME, PRINTER_DRIVER_METHOD_CODE, SPOOL_FLAG, SRW_DRIVER,
                                 COMMAND_NAME, ARGUMENTS, INITIALIZATION, RESET, DESCRIPTION,
                                 LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, 'C', 'Y', column3, 'lp', column4, column5, NULL, column6, '2001-03-05 14:10:00', 1, '2001-03-05 14:10:00', 1, 0
FROM (VALUES
    ('HPLJ4SI_PORTRAIT',  'HP LaserJet Portrait',  'HPP', 'lp -c -d$PROFILES$.PRINTER -n$PROFILES$.CONC_COPIES', '/eE/e&l0O/e(s0p12h10v0s0b3T', 'Portrait on a LaserJet'),
    ('HPLJ4SI_LANDSCAPE', 'HP LaserJet Landscape', 'HPL', 'lp -c -d$PROFILES$.PRINTER -n$PROFILES$.CONC_COPIES', '/eE/e&l1O/e(s0p16.67h8.5v0s0b0T', 'Landscape on a LaserJet'),
    ('HPLJ4SI_LANDWIDE',  'HP LaserJet Landwide',  'HPW', 'lp -c -d$PROFILES$.PRINTER -n$PROFILES$.CONC_COPIES', '/eE/e&l1O/e(s0p20h7v0s0b0T', NULL),
    ('LINE_132',          'Line Printer',          'L',   'lp -c -d$PROFILES$.PRINTER',                        NULL,                            'Plain text, 132 columns'),
    ('PS_PORTRAIT',       'PostScript Portrait',   'P',   'lp -c -d$PROFILES$.PRINTER -o postscript',         NULL,                            NULL),
    ('PS_LANDSCAPE',      'PostScript Landscape',  'L',   'lp -c -d$PROFILES$.PRINTER -o postscript,landscape', NULL,                          NULL));

INSERT INTO FND_PRINTER_INFORMATION (PRINTER_TYPE, PRINTER_STYLE, PRINTER_DRIVER, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, '2001-03-05 14:15:00', 1, '2001-03-05 14:15:00', 1, 0
FROM (VALUES
    ('HPLJ4SI', 'PORTRAIT',  'HPLJ4SI_PORTRAIT'),
    ('HPLJ4SI', 'LANDSCAPE', 'HPLJ4SI_LANDSCAPE'),
    ('HPLJ4SI', 'LANDWIDE',  'HPLJ4SI_LANDWIDE'),
    ('LINE',    'LANDSCAPE', 'LINE_132'),
    ('PS',      'PORTRAIT',  'PS_PORTRAIT'),
    ('PS',      'LANDSCAPE', 'PS_LANDSCAPE'),
    ('PS',      'A4',        'PS_PORTRAIT'));

INSERT INTO FND_PRINTER (PRINTER_NAME, PRINTER_TYPE, DESCRIPTION, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, '2001-03-05 14:20:00', 1, '2001-03-05 14:20:00', 1, 0
FROM (VALUES
    ('hq_lj4si_2', 'HPLJ4SI', 'Head office, second floor, finance area'),
    ('po_lj4si_1', 'HPLJ4SI', 'Purchasing department'),
    ('ap_line_1',  'LINE',    'Payables check printer (line printer)'),
    ('eu_ps_1',    'PS',      'European office, A4 PostScript'));
