-- The Applications' own dictionary of their tables. FND_COLUMNS is filled from the
-- real columns of these tables once every owner is built (crossowner scripts).

CREATE TABLE FND_TABLES (
    APPLICATION_ID     NUMBER(15)    NOT NULL,
    TABLE_ID           NUMBER(15)    NOT NULL,
    TABLE_NAME         VARCHAR2(30)  NOT NULL,
    USER_TABLE_NAME    VARCHAR2(80)  NOT NULL,
    TABLE_TYPE         VARCHAR2(1)   NOT NULL,
    AUTO_SIZE          VARCHAR2(1)   NOT NULL,
    INITIAL_EXTENT     NUMBER        NOT NULL,
    NEXT_EXTENT        NUMBER        NOT NULL,
    MIN_EXTENTS        NUMBER        NOT NULL,
    MAX_EXTENTS        NUMBER        NOT NULL,
    INI_TRANS          NUMBER        NOT NULL,
    MAX_TRANS          NUMBER        NOT NULL,
    PCT_FREE           NUMBER        NOT NULL,
    PCT_INCREASE       NUMBER        NOT NULL,
    PCT_USED           NUMBER        NOT NULL,
    DESCRIPTION        VARCHAR2(240),
    LAST_UPDATE_DATE   DATE          NOT NULL,
    LAST_UPDATED_BY    NUMBER(15)    NOT NULL,
    CREATION_DATE      DATE          NOT NULL,
    CREATED_BY         NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN  NUMBER(15),
    CONSTRAINT FND_TABLES_PK PRIMARY KEY (APPLICATION_ID, TABLE_ID),
    CONSTRAINT FND_TABLES_FK1 FOREIGN KEY (APPLICATION_ID) REFERENCES FND_APPLICATION,
    CONSTRAINT FND_TABLES_C1 CHECK (TABLE_TYPE IN ('T', 'S', 'G'))
);
CREATE UNIQUE INDEX FND_TABLES_U2 ON FND_TABLES (APPLICATION_ID, TABLE_NAME);

CREATE TABLE FND_COLUMNS (
    APPLICATION_ID                 NUMBER(15)    NOT NULL,
    TABLE_ID                       NUMBER(15)    NOT NULL,
    COLUMN_ID                      NUMBER(15)    NOT NULL,
    COLUMN_NAME                    VARCHAR2(30)  NOT NULL,
    USER_COLUMN_NAME               VARCHAR2(30)  NOT NULL,
    COLUMN_SEQUENCE                NUMBER        NOT NULL,
    COLUMN_TYPE                    VARCHAR2(1)   NOT NULL,
    WIDTH                          NUMBER        NOT NULL,
    NULL_ALLOWED_FLAG              VARCHAR2(1)   NOT NULL,
    TRANSLATE_FLAG                 VARCHAR2(1)   NOT NULL,
    FLEXFIELD_USAGE_CODE           VARCHAR2(1)   NOT NULL,
    FLEXFIELD_APPLICATION_ID       NUMBER(15),
    FLEXFIELD_NAME                 VARCHAR2(40),
    FLEX_VALUE_SET_APPLICATION_ID  NUMBER(15),
    FLEX_VALUE_SET_ID              NUMBER(15),
    DEFAULT_VALUE                  VARCHAR2(2000),
    PRECISION                      NUMBER,
    SCALE                          NUMBER,
    DESCRIPTION                    VARCHAR2(240),
    LAST_UPDATE_DATE               DATE          NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)    NOT NULL,
    CREATION_DATE                  DATE          NOT NULL,
    CREATED_BY                     NUMBER(15)    NOT NULL,
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT FND_COLUMNS_PK PRIMARY KEY (APPLICATION_ID, TABLE_ID, COLUMN_ID),
    CONSTRAINT FND_COLUMNS_FK1 FOREIGN KEY (APPLICATION_ID, TABLE_ID) REFERENCES FND_TABLES,
    CONSTRAINT FND_COLUMNS_C1 CHECK (COLUMN_TYPE IN ('V', 'N', 'D', 'C', 'L'))
);
CREATE UNIQUE INDEX FND_COLUMNS_U2 ON FND_COLUMNS (APPLICATION_ID, TABLE_ID, COLUMN_NAME);

-- Table ids are unique across the applications, as the suite's catalogue relies on.
INSERT INTO FND_TABLES (APPLICATION_ID, TABLE_ID, TABLE_NAME, USER_TABLE_NAME, TABLE_TYPE, AUTO_SIZE,
                        INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, INI_TRANS, MAX_TRANS, PCT_FREE, PCT_INCREASE, PCT_USED,
                        DESCRIPTION, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, 'T', 'Y', column5, column5, 1, 50, 3, 255, 10, 0, 80,
       column6, '2001-03-05 12:10:00', 1, '2001-03-05 12:10:00', 1, 0
FROM (VALUES
    (0,   1,     'FND_APPLICATION',              'Applications',                 16384,  'Applications registered with Oracle Application Object Library'),
    (0,   4,     'FND_USER',                     'Users',                        16384,  'Application users and their sign-on attributes'),
    (0,   5,     'FND_RESPONSIBILITY',           'Responsibilities',             16384,  'Responsibilities: menus, request groups and data groups'),
    (0,   10,    'FND_CONCURRENT_PROGRAMS',      'Concurrent Programs',          32768,  'Concurrent programs and their execution attributes'),
    (0,   11,    'FND_CONCURRENT_REQUESTS',      'Concurrent Requests',          1048576,'Concurrent requests: submitted, running and completed'),
    (101, 50183, 'GL_CODE_COMBINATIONS',         'Accounting Flexfield Combinations', 524288, 'Account combinations of the Accounting Flexfield'),
    (101, 50201, 'GL_SETS_OF_BOOKS',             'Sets of Books',                16384,  'Sets of books: chart of accounts, calendar and currency'),
    (200, 10003, 'AP_INVOICES_ALL',              'Invoices',                     1048576,'Supplier invoices, one row per invoice'),
    (200, 10004, 'AP_INVOICE_DISTRIBUTIONS_ALL', 'Invoice Distributions',        2097152,'Distribution lines of invoices: amounts and accounts'),
    (200, 10007, 'AP_PAYMENT_SCHEDULES_ALL',     'Payment Schedules',            524288, 'Scheduled payments of invoices'),
    (200, 10010, 'AP_CHECKS_ALL',                'Payments',                     524288, 'Payments (checks, wires and electronic payments) to suppliers'),
    (200, 10011, 'AP_INVOICE_PAYMENTS_ALL',      'Invoice Payments',             524288, 'Which payment paid which invoice installment'),
    (201, 30050, 'PO_VENDORS',                   'Suppliers',                    262144, 'Suppliers: one row per supplier'),
    (201, 30051, 'PO_VENDOR_SITES_ALL',          'Supplier Sites',               262144, 'Supplier sites: addresses that you buy from or pay'),
    (201, 30201, 'PO_HEADERS_ALL',               'Purchase Order Headers',       1048576,'Headers of purchase orders, agreements and quotations'),
    (201, 30202, 'PO_LINES_ALL',                 'Purchase Order Lines',         1048576,'Lines of purchase orders'),
    (201, 30203, 'PO_LINE_LOCATIONS_ALL',        'Purchase Order Shipments',     1048576,'Shipment schedules of purchase order lines'),
    (201, 30204, 'PO_DISTRIBUTIONS_ALL',         'Purchase Order Distributions', 1048576,'Distributions of purchase order shipments: charge accounts'),
    (800, 80001, 'HR_ALL_ORGANIZATION_UNITS',    'Organizations',                65536,  'Organizations: business groups, operating units and departments'),
    (800, 80012, 'PER_ALL_PEOPLE_F',             'People',                       262144, 'People: employees, applicants and contacts, date-tracked'));
