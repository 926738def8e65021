-- Applications foundation: the registered applications, their names per language and
-- the languages of the installation. Application names are kept per NLS language
-- ("AMERICAN"), the value that the session's language (USERENV('LANGUAGE')) starts
-- with, so the installed-application lists find them.

CREATE TABLE FND_APPLICATION (
    APPLICATION_ID          NUMBER(15)    NOT NULL,
    APPLICATION_SHORT_NAME  VARCHAR2(50)  NOT NULL,
    APPLICATION_NAME        VARCHAR2(240) NOT NULL,
    APPLICATION_ABBREV      VARCHAR2(30),
    BASEPATH                VARCHAR2(20),
    PRODUCT_CODE            VARCHAR2(50),
    LAST_UPDATE_DATE        DATE          NOT NULL,
    LAST_UPDATED_BY         NUMBER(15)    NOT NULL,
    CREATION_DATE           DATE          NOT NULL,
    CREATED_BY              NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN       NUMBER(15),
    CONSTRAINT FND_APPLICATION_PK PRIMARY KEY (APPLICATION_ID),
    CONSTRAINT FND_APPLICATION_UK1 UNIQUE (APPLICATION_SHORT_NAME)
);

CREATE TABLE FND_LANGUAGES (
    LANGUAGE_ID        NUMBER        NOT NULL,
    LANGUAGE_CODE      VARCHAR2(4)   NOT NULL,
    INSTALLED_FLAG     VARCHAR2(1)   NOT NULL,
    NLS_LANGUAGE       VARCHAR2(30)  NOT NULL,
    NLS_TERRITORY      VARCHAR2(30)  NOT NULL,
    NLS_CODESET        VARCHAR2(30),
    ISO_LANGUAGE       VARCHAR2(2),
    ISO_TERRITORY      VARCHAR2(2),
    LAST_UPDATE_DATE   DATE          NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)    NOT NULL,
    CREATION_DATE      DATE          NOT NULL,
    CREATED_BY         NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_LANGUAGES_PK PRIMARY KEY (LANGUAGE_CODE),
    CONSTRAINT FND_LANGUAGES_UK1 UNIQUE (NLS_LANGUAGE),
    CONSTRAINT FND_LANGUAGES_C1 CHECK (INSTALLED_FLAG IN ('B', 'I', 'D'))
);

CREATE TABLE FND_APPLICATION_TL (
    APPLICATION_ID     NUMBER(15)    NOT NULL,
    LANGUAGE           VARCHAR2(30)  NOT NULL,
    SOURCE_LANG        VARCHAR2(30)  NOT NULL,
    APPLICATION_NAME   VARCHAR2(240) NOT NULL,
    DESCRIPTION        VARCHAR2(240),
    LAST_UPDATE_DATE   DATE          NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)    NOT NULL,
    CREATION_DATE      DATE          NOT NULL,
    CREATED_BY         NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_APPLICATION_TL_PK PRIMARY KEY (APPLICATION_ID, LANGUAGE),
    CONSTRAINT FND_APPLICATION_TL_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION,
    CONSTRAINT FND_APPLICATION_TL_FK2 FOREIGN KEY (LANGUAGE) REFERENCES FND_LANGUAGES (NLS_LANGUAGE)
);

CREATE VIEW FND_APPLICATION_VL AS
SELECT B.APPLICATION_ID, B.APPLICATION_SHORT_NAME, B.BASEPATH, B.PRODUCT_CODE,
       T.APPLICATION_NAME, T.DESCRIPTION,
       B.LAST_UPDATE_DATE, B.LAST_UPDATED_BY, B.CREATION_DATE, B.CREATED_BY, B.LAST_UPDATE_LOGIN
FROM FND_APPLICATION B, FND_APPLICATION_TL T
WHERE B.APPLICATION_ID = T.APPLICATION_ID
AND T.LANGUAGE = 'AMERICAN';

INSERT INTO FND_APPLICATION (APPLICATION_ID, APPLICATION_SHORT_NAME, APPLICATION_NAME, APPLICATION_ABBREV, BASEPATH, PRODUCT_CODE,
                             LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, '2001-03-05 11:02:00', 1, '2001-03-05 11:02:00', 1, 0
FROM (VALUES
    (0,   'FND',      'Application Object Library', 'fnd',      'FND_TOP', 'FND'),
    (1,   'SYSADMIN', 'System Administration',      'sysadmin', 'FND_TOP', 'SYSADMIN'),
    (101, 'SQLGL',    'General Ledger',             'gl',       'GL_TOP',  'GL'),
    (200, 'SQLAP',    'Payables',                   'ap',       'AP_TOP',  'AP'),
    (201, 'PO',       'Purchasing',                 'po',       'PO_TOP',  'PO'),
    (222, 'AR',       'Receivables',                'ar',       'AR_TOP',  'AR'),
    (401, 'INV',      'Inventory',                  'inv',      'INV_TOP', 'INV'),
    (800, 'PER',      'Human Resources',            'per',      'PER_TOP', 'PER'));

INSERT INTO FND_LANGUAGES (LANGUAGE_ID, LANGUAGE_CODE, INSTALLED_FLAG, NLS_LANGUAGE, NLS_TERRITORY, NLS_CODESET, ISO_LANGUAGE, ISO_TERRITORY,
                           LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, '2001-03-05 10:40:00', 1, '2001-03-05 10:40:00', 1, 0
FROM (VALUES
    (0,  'US',  'B', 'AMERICAN',            'AMERICA',        'US7ASCII', 'EN', 'US'),
    (2,  'F',   'I', 'FRENCH',              'FRANCE',         'WE8ISO8859P1', 'FR', 'FR'),
    (4,  'D',   'D', 'GERMAN',              'GERMANY',        'WE8ISO8859P1', 'DE', 'DE'),
    (11, 'E',   'D', 'SPANISH',             'SPAIN',          'WE8ISO8859P1', 'ES', 'ES'),
    (13, 'NL',  'D', 'DUTCH',               'THE NETHERLANDS','WE8ISO8859P1', 'NL', 'NL'),
    (21, 'PTB', 'D', 'BRAZILIAN PORTUGUESE','BRAZIL',         'WE8ISO8859P1', 'PT', 'BR'));

INSERT INTO FND_APPLICATION_TL (APPLICATION_ID, LANGUAGE, SOURCE_LANG, APPLICATION_NAME, DESCRIPTION,
                                LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, 'AMERICAN', column3, column4, '2001-03-05 11:02:00', 1, '2001-03-05 11:02:00', 1, 0
FROM (VALUES
    (0,   'AMERICAN', 'Application Object Library', 'Foundation: flexfields, concurrent processing, security and lookups'),
    (1,   'AMERICAN', 'System Administration',      'Users, responsibilities, printers and profile options'),
    (101, 'AMERICAN', 'General Ledger',             'Journals, balances and the chart of accounts'),
    (200, 'AMERICAN', 'Payables',                   'Supplier invoices and payments'),
    (201, 'AMERICAN', 'Purchasing',                 'Requisitions, purchase orders and receipts'),
    (222, 'AMERICAN', 'Receivables',                'Customer invoices and receipts'),
    (401, 'AMERICAN', 'Inventory',                  'Items, organizations and on-hand quantities'),
    (800, 'AMERICAN', 'Human Resources',            'Organizations, people and assignments'),
    (0,   'FRENCH',   'Bibliothèque d''objets d''application', NULL),
    (101, 'FRENCH',   'Grand livre',                NULL),
    (200, 'FRENCH',   'Comptabilité fournisseurs',  NULL),
    (201, 'FRENCH',   'Achats',                     NULL));
