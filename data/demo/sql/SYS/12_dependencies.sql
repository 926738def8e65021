-- What the code objects refer to. The build adds the dependencies of views and
-- triggers, which it reads from their text; code objects reach the product tables
-- directly here (their synonyms in APPS are listed as well for DUAL).

INSERT INTO ALL_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, REFERENCED_TYPE, REFERENCED_LINK_NAME, DEPENDENCY_TYPE)
SELECT column1, column2, column3, column4, column5, column6, NULL, 'HARD'
FROM (VALUES
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'APPS',   'XX_INVOICE_UTIL',              'PACKAGE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'AP',     'AP_INVOICES_ALL',              'TABLE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'AP',     'AP_INVOICE_DISTRIBUTIONS_ALL', 'TABLE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'APPS',   'XX_INVOICE_APPROVALS',         'TABLE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'APPS',   'XX_INVOICE_APPROVALS_S',       'SEQUENCE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'SYS',    'DUAL',                         'TABLE'),
    ('APPS',  'XX_INVOICE_UTIL',           'PACKAGE BODY', 'PUBLIC', 'DUAL',                         'SYNONYM'),
    ('APPS',  'XX_PO_UTIL',                'PACKAGE BODY', 'APPS',   'XX_PO_UTIL',                   'PACKAGE'),
    ('APPS',  'XX_PO_UTIL',                'PACKAGE BODY', 'PO',     'PO_HEADERS_ALL',               'TABLE'),
    ('APPS',  'XX_PO_UTIL',                'PACKAGE BODY', 'PO',     'PO_LINES_ALL',                 'TABLE'),
    ('APPS',  'XX_PO_UTIL',                'PACKAGE BODY', 'PO',     'PO_DISTRIBUTIONS_ALL',         'TABLE'),
    ('APPS',  'XX_GET_VENDOR_NAME',        'PROCEDURE',    'PO',     'PO_VENDORS',                   'TABLE'),
    ('APPS',  'XX_PURGE_INTERFACE_ERRORS', 'PROCEDURE',    'APPS',   'XX_INTERFACE_ERRORS',          'TABLE'),
    ('APPS',  'XX_FORMAT_ACCOUNT',         'FUNCTION',     'GL',     'GL_CODE_COMBINATIONS',         'TABLE'),
    ('APPS',  'XX_AMOUNT_T',               'TYPE BODY',    'APPS',   'XX_AMOUNT_T',                  'TYPE'),
    ('SCOTT', 'RAISE_SALARY',              'PROCEDURE',    'SCOTT',  'EMP',                          'TABLE'),
    ('SCOTT', 'DEPT_TOTAL_SAL',            'FUNCTION',     'SCOTT',  'EMP',                          'TABLE'),
    ('SCOTT', 'DEPT_TOTAL_SAL',            'FUNCTION',     'SYS',    'DUAL',                         'TABLE'),
    ('SCOTT', 'DEPT_TOTAL_SAL',            'FUNCTION',     'PUBLIC', 'DUAL',                         'SYNONYM'));
