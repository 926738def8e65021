-- The suite's catalogue of Applications tables, as its data file delivers it: the
-- tables with their ids (those of FND_TABLES), owners and join aliases, their
-- summaries as rich text, and the joins between them. The columns and search words
-- (KRV_SEARCHES) and the programs that access each table (KRV_TABLE_ACCESSES) copy
-- the Applications dictionary and are filled by a cross-owner script.

-- (table id, application, table, owner, alias, summary heading, summary text, key)
CREATE TEMP TABLE CATALOGUE (TABLE_ID INTEGER, APPLICATION_ID INTEGER, TABLE_NAME TEXT, OWNER TEXT, ALIAS TEXT,
                             HEADING TEXT, BODY TEXT, KEY_TEXT TEXT);
INSERT INTO CATALOGUE VALUES
    (10003, 200, 'AP_INVOICES_ALL', 'AP', 'AI', 'Supplier invoices',
     'One row per invoice entered in Payables, whatever its type: standard invoices, credit and debit memos, prepayments. The amount is the sum of the invoice''s distribution lines; the amount paid grows with each payment.',
     'INVOICE_ID; unique per supplier: INVOICE_NUM'),
    (10004, 200, 'AP_INVOICE_DISTRIBUTIONS_ALL', 'AP', 'AID', 'Invoice distribution lines',
     'The lines of an invoice, each charging an amount to an account. A line matched to a purchase order names the purchase order distribution it bills.',
     'INVOICE_ID, DISTRIBUTION_LINE_NUMBER'),
    (10007, 200, 'AP_PAYMENT_SCHEDULES_ALL', 'AP', 'APS', 'Scheduled payments',
     'The installments in which an invoice is due, with the amount that remains to be paid.',
     'INVOICE_ID, PAYMENT_NUM'),
    (10010, 200, 'AP_CHECKS_ALL', 'AP', 'AC', 'Payments',
     'One row per payment document: checks, electronic payments and wires, with their status from negotiable to cleared or voided.',
     'CHECK_ID'),
    (10011, 200, 'AP_INVOICE_PAYMENTS_ALL', 'AP', 'AIP', 'Invoice payments',
     'Which payment paid how much of which invoice installment.',
     'INVOICE_PAYMENT_ID'),
    (30050, 201, 'PO_VENDORS', 'PO', 'PV', 'Suppliers',
     'One row per supplier that you buy from or pay, employees who are reimbursed included. The tax number and organization type drive income tax reporting.',
     'VENDOR_ID; unique: VENDOR_NAME, SEGMENT1'),
    (30051, 201, 'PO_VENDOR_SITES_ALL', 'PO', 'PVS', 'Supplier sites',
     'The addresses of a supplier in each operating unit: where purchase orders are sent (purchasing sites) and payments go (pay sites).',
     'VENDOR_SITE_ID'),
    (30201, 201, 'PO_HEADERS_ALL', 'PO', 'PH', 'Purchase orders',
     'The header of each purchase order, agreement or quotation: supplier, buyer, currency, approval and closure status.',
     'PO_HEADER_ID; unique: SEGMENT1 within a type and operating unit'),
    (30202, 201, 'PO_LINES_ALL', 'PO', 'PL', 'Purchase order lines',
     'What is bought on a purchase order: description, unit, price and quantity.',
     'PO_LINE_ID'),
    (30203, 201, 'PO_LINE_LOCATIONS_ALL', 'PO', 'PLL', 'Purchase order shipments',
     'When and where the goods of a line are delivered, with the quantities received and billed.',
     'LINE_LOCATION_ID'),
    (30204, 201, 'PO_DISTRIBUTIONS_ALL', 'PO', 'PD', 'Purchase order distributions',
     'The accounts that a shipment charges, and what Payables has billed against them.',
     'PO_DISTRIBUTION_ID'),
    (50183, 101, 'GL_CODE_COMBINATIONS', 'GL', 'GCC', 'Account combinations',
     'Every combination of Accounting Flexfield segment values in use: company, department, account, sub-account and product.',
     'CODE_COMBINATION_ID'),
    (50201, 101, 'GL_SETS_OF_BOOKS', 'GL', 'GSOB', 'Sets of books',
     'A chart of accounts, a calendar and a currency that ledgers are kept in.',
     'SET_OF_BOOKS_ID'),
    (1, 0, 'FND_APPLICATION', 'APPLSYS', 'FA', 'Applications',
     'The registered applications with their short names.',
     'APPLICATION_ID'),
    (4, 0, 'FND_USER', 'APPLSYS', 'FU', 'Application users',
     'The users who sign on to the applications, with the employee each one is.',
     'USER_ID; unique: USER_NAME'),
    (5, 0, 'FND_RESPONSIBILITY', 'APPLSYS', 'FR', 'Responsibilities',
     'What a user may do: the menu, the request group of programs and the data group.',
     'APPLICATION_ID, RESPONSIBILITY_ID'),
    (10, 0, 'FND_CONCURRENT_PROGRAMS', 'APPLSYS', 'FCP', 'Concurrent programs',
     'The programs that run in the background, with their executables and output settings.',
     'APPLICATION_ID, CONCURRENT_PROGRAM_ID'),
    (11, 0, 'FND_CONCURRENT_REQUESTS', 'APPLSYS', 'FCR', 'Concurrent requests',
     'Every submission of a concurrent program: its arguments, phase, status and timings.',
     'REQUEST_ID'),
    (80001, 800, 'HR_ALL_ORGANIZATION_UNITS', 'HR', 'HAOU', 'Organizations',
     'Business groups, operating units and departments.',
     'ORGANIZATION_ID'),
    (80012, 800, 'PER_ALL_PEOPLE_F', 'HR', 'PAPF', 'People',
     'Employees and other people, one row per period in which their details hold.',
     'PERSON_ID, EFFECTIVE_START_DATE, EFFECTIVE_END_DATE');

-- A summary is a small rich-text document: a bold heading, the text, the key in italics.
CREATE TEMP TABLE SUMMARIES AS
SELECT TABLE_ID, APPLICATION_ID,
       '{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue128;}' || char(10) ||
       '\f0\fs20{\b\cf1 ' || TABLE_NAME || ': ' || HEADING || '}\par' || char(10) ||
       BODY || '\par' || char(10) ||
       '{\i Key:} ' || KEY_TEXT || '\par' || char(10) || '}' AS TABLE_SUMMARY
FROM CATALOGUE;

INSERT INTO KRV_TABLES (TABLE_ID, APPLICATION_ID, TABLE_NAME, OWNER, ALIAS, TABLE_SUMMARY)
SELECT C.TABLE_ID, C.APPLICATION_ID, C.TABLE_NAME, C.OWNER, C.ALIAS, S.TABLE_SUMMARY
FROM CATALOGUE C JOIN SUMMARIES S ON S.TABLE_ID = C.TABLE_ID;

INSERT INTO KRV_TABLE_SUMMARIES (TABLE_ID, APPLICATION_ID, TABLE_SUMMARY)
SELECT TABLE_ID, APPLICATION_ID, TABLE_SUMMARY FROM SUMMARIES;

-- (join id, primary table, primary column, foreign table, foreign column). The
-- aliases are the tables' own; every third join has them blank-padded to ten
-- characters, as they arrive from the fixed-width data file.
INSERT INTO KRV_JOINS (FOREIGN_KEY_ID, PRIMARY_TABLE_ID, PRIMARY_TABLE_NAME, PRIMARY_COLUMN_NAME, PRIMARY_ALIAS,
                       FOREIGN_TABLE_ID, FOREIGN_TABLE_NAME, FOREIGN_COLUMN_NAME, FOREIGN_ALIAS)
SELECT J.column1, P.TABLE_ID, P.TABLE_NAME, J.column3,
       CASE WHEN J.column1 % 3 = 0 THEN substr(P.ALIAS || '          ', 1, 10) ELSE P.ALIAS END,
       F.TABLE_ID, F.TABLE_NAME, J.column5,
       CASE WHEN J.column1 % 3 = 0 THEN substr(F.ALIAS || '          ', 1, 10) ELSE F.ALIAS END
FROM (VALUES
    (1,  'AP_INVOICES_ALL',           'INVOICE_ID',            'AP_INVOICE_DISTRIBUTIONS_ALL', 'INVOICE_ID'),
    (2,  'AP_INVOICES_ALL',           'INVOICE_ID',            'AP_PAYMENT_SCHEDULES_ALL',     'INVOICE_ID'),
    (3,  'AP_PAYMENT_SCHEDULES_ALL',  'INVOICE_ID',            'AP_INVOICE_PAYMENTS_ALL',      'INVOICE_ID'),
    (4,  'AP_PAYMENT_SCHEDULES_ALL',  'PAYMENT_NUM',           'AP_INVOICE_PAYMENTS_ALL',      'PAYMENT_NUM'),
    (5,  'AP_CHECKS_ALL',             'CHECK_ID',              'AP_INVOICE_PAYMENTS_ALL',      'CHECK_ID'),
    (6,  'PO_VENDORS',                'VENDOR_ID',             'AP_INVOICES_ALL',              'VENDOR_ID'),
    (7,  'PO_VENDOR_SITES_ALL',       'VENDOR_SITE_ID',        'AP_INVOICES_ALL',              'VENDOR_SITE_ID'),
    (8,  'PO_VENDORS',                'VENDOR_ID',             'AP_CHECKS_ALL',                'VENDOR_ID'),
    (9,  'PO_VENDORS',                'VENDOR_ID',             'PO_VENDOR_SITES_ALL',          'VENDOR_ID'),
    (10, 'PO_VENDORS',                'VENDOR_ID',             'PO_HEADERS_ALL',               'VENDOR_ID'),
    (11, 'PO_VENDOR_SITES_ALL',       'VENDOR_SITE_ID',        'PO_HEADERS_ALL',               'VENDOR_SITE_ID'),
    (12, 'PO_HEADERS_ALL',            'PO_HEADER_ID',          'PO_LINES_ALL',                 'PO_HEADER_ID'),
    (13, 'PO_LINES_ALL',              'PO_LINE_ID',            'PO_LINE_LOCATIONS_ALL',        'PO_LINE_ID'),
    (14, 'PO_LINE_LOCATIONS_ALL',     'LINE_LOCATION_ID',      'PO_DISTRIBUTIONS_ALL',         'LINE_LOCATION_ID'),
    (15, 'PO_DISTRIBUTIONS_ALL',      'PO_DISTRIBUTION_ID',    'AP_INVOICE_DISTRIBUTIONS_ALL', 'PO_DISTRIBUTION_ID'),
    (16, 'GL_CODE_COMBINATIONS',      'CODE_COMBINATION_ID',   'AP_INVOICE_DISTRIBUTIONS_ALL', 'DIST_CODE_COMBINATION_ID'),
    (17, 'GL_CODE_COMBINATIONS',      'CODE_COMBINATION_ID',   'AP_INVOICES_ALL',              'ACCTS_PAY_CODE_COMBINATION_ID'),
    (18, 'GL_CODE_COMBINATIONS',      'CODE_COMBINATION_ID',   'PO_DISTRIBUTIONS_ALL',         'CODE_COMBINATION_ID'),
    (19, 'GL_SETS_OF_BOOKS',          'SET_OF_BOOKS_ID',       'AP_INVOICES_ALL',              'SET_OF_BOOKS_ID'),
    (20, 'GL_SETS_OF_BOOKS',          'SET_OF_BOOKS_ID',       'PO_DISTRIBUTIONS_ALL',         'SET_OF_BOOKS_ID'),
    (21, 'PER_ALL_PEOPLE_F',          'PERSON_ID',             'PO_HEADERS_ALL',               'AGENT_ID'),
    (22, 'PER_ALL_PEOPLE_F',          'PERSON_ID',             'PO_VENDORS',                   'EMPLOYEE_ID'),
    (23, 'PER_ALL_PEOPLE_F',          'PERSON_ID',             'FND_USER',                     'EMPLOYEE_ID'),
    (24, 'HR_ALL_ORGANIZATION_UNITS', 'ORGANIZATION_ID',       'AP_INVOICES_ALL',              'ORG_ID'),
    (25, 'HR_ALL_ORGANIZATION_UNITS', 'ORGANIZATION_ID',       'PO_HEADERS_ALL',               'ORG_ID'),
    (26, 'HR_ALL_ORGANIZATION_UNITS', 'ORGANIZATION_ID',       'PER_ALL_PEOPLE_F',             'BUSINESS_GROUP_ID'),
    (27, 'HR_ALL_ORGANIZATION_UNITS', 'ORGANIZATION_ID',       'HR_ALL_ORGANIZATION_UNITS',    'BUSINESS_GROUP_ID'),
    (28, 'FND_APPLICATION',           'APPLICATION_ID',        'FND_CONCURRENT_PROGRAMS',      'APPLICATION_ID'),
    (29, 'FND_APPLICATION',           'APPLICATION_ID',        'FND_RESPONSIBILITY',           'APPLICATION_ID'),
    (30, 'FND_CONCURRENT_PROGRAMS',   'APPLICATION_ID',        'FND_CONCURRENT_REQUESTS',      'PROGRAM_APPLICATION_ID'),
    (31, 'FND_CONCURRENT_PROGRAMS',   'CONCURRENT_PROGRAM_ID', 'FND_CONCURRENT_REQUESTS',      'CONCURRENT_PROGRAM_ID'),
    (32, 'FND_USER',                  'USER_ID',               'FND_CONCURRENT_REQUESTS',      'REQUESTED_BY'),
    (33, 'FND_RESPONSIBILITY',        'APPLICATION_ID',        'FND_CONCURRENT_REQUESTS',      'RESPONSIBILITY_APPLICATION_ID'),
    (34, 'FND_RESPONSIBILITY',        'RESPONSIBILITY_ID',     'FND_CONCURRENT_REQUESTS',      'RESPONSIBILITY_ID'),
    (35, 'GL_CODE_COMBINATIONS',      'CODE_COMBINATION_ID',   'GL_SETS_OF_BOOKS',             'RET_EARN_CODE_COMBINATION_ID'),
    (36, 'PO_LINES_ALL',              'PO_LINE_ID',            'PO_DISTRIBUTIONS_ALL',         'PO_LINE_ID'),
    (37, 'PO_HEADERS_ALL',            'PO_HEADER_ID',          'PO_DISTRIBUTIONS_ALL',         'PO_HEADER_ID'),
    (38, 'PO_HEADERS_ALL',            'PO_HEADER_ID',          'PO_LINE_LOCATIONS_ALL',        'PO_HEADER_ID')) J
JOIN KRV_TABLES P ON P.TABLE_NAME = J.column2
JOIN KRV_TABLES F ON F.TABLE_NAME = J.column4;

DROP TABLE SUMMARIES;
DROP TABLE CATALOGUE;
