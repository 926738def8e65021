-- Arguments of the stored procedures and functions, and of the program units of
-- packages and object types (PACKAGE_NAME names the package or type). Position 0 is
-- a function's return value; an overloaded unit numbers its versions in OVERLOAD; a
-- procedure without arguments has one row without name or type.

CREATE TEMP TABLE CODE_ARGUMENTS (OWNER TEXT, PACKAGE_NAME TEXT, OBJECT_NAME TEXT, OVERLOAD TEXT, POSITION INTEGER,
                                  ARGUMENT_NAME TEXT, DATA_TYPE TEXT, IN_OUT TEXT, TYPE_NAME TEXT);
INSERT INTO CODE_ARGUMENTS VALUES
    ('APPS', 'XX_INVOICE_UTIL', 'INVOICE_TOTAL',    '1', 0, NULL,            'NUMBER',   'OUT',    NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'INVOICE_TOTAL',    '1', 1, 'P_INVOICE_ID',  'NUMBER',   'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'INVOICE_TOTAL',    '2', 0, NULL,            'NUMBER',   'OUT',    NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'INVOICE_TOTAL',    '2', 1, 'P_VENDOR_ID',   'NUMBER',   'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'INVOICE_TOTAL',    '2', 2, 'P_AS_OF',       'DATE',     'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'APPROVE',          NULL, 1, 'P_INVOICE_ID', 'NUMBER',   'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'APPROVE',          NULL, 2, 'P_APPROVER_ID','NUMBER',   'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'APPROVE',          NULL, 3, 'P_NOTE',       'VARCHAR2', 'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'NEXT_INVOICE_NUM', NULL, 1, 'P_VENDOR_ID',  'NUMBER',   'IN',     NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'NEXT_INVOICE_NUM', NULL, 2, 'P_INVOICE_NUM','VARCHAR2', 'IN/OUT', NULL),
    ('APPS', 'XX_INVOICE_UTIL', 'NEXT_INVOICE_NUM', NULL, 3, 'P_STATUS',     'VARCHAR2', 'OUT',    NULL),
    ('APPS', 'XX_PO_UTIL',      'OPEN_AMOUNT',      NULL, 0, NULL,           'NUMBER',   'OUT',    NULL),
    ('APPS', 'XX_PO_UTIL',      'OPEN_AMOUNT',      NULL, 1, 'P_PO_HEADER_ID','NUMBER',  'IN',     NULL),
    ('APPS', 'XX_PO_UTIL',      'CLOSE_ORDER',      NULL, 1, 'P_PO_HEADER_ID','NUMBER',  'IN',     NULL),
    ('APPS', 'XX_PO_UTIL',      'CLOSE_ORDER',      NULL, 2, 'P_REASON',     'VARCHAR2', 'IN',     NULL),
    ('APPS', 'XX_PO_UTIL',      'CLOSE_ORDER',      NULL, 3, 'P_CLOSED',     'VARCHAR2', 'OUT',    NULL),
    ('APPS', 'XX_AMOUNT_T',     'FORMATTED',        NULL, 0, NULL,           'VARCHAR2', 'OUT',    NULL),
    ('APPS', 'XX_AMOUNT_T',     'FORMATTED',        NULL, 1, 'SELF',         'OBJECT',   'IN',     'XX_AMOUNT_T'),
    ('APPS', NULL, 'XX_GET_VENDOR_NAME',        NULL, 1, 'P_ID',      'NUMBER',   'IN',     NULL),
    ('APPS', NULL, 'XX_GET_VENDOR_NAME',        NULL, 2, 'P_NAME',    'VARCHAR2', 'OUT',    NULL),
    ('APPS', NULL, 'XX_PURGE_INTERFACE_ERRORS', NULL, 1, NULL,        NULL,       NULL,     NULL),
    ('APPS', NULL, 'XX_FORMAT_ACCOUNT',         NULL, 0, NULL,        'VARCHAR2', 'OUT',    NULL),
    ('APPS', NULL, 'XX_FORMAT_ACCOUNT',         NULL, 1, 'P_CCID',    'NUMBER',   'IN',     NULL),
    ('APPS', NULL, 'XX_NEXT_BUSINESS_DAY',      NULL, 0, NULL,        'NUMBER',   'OUT',    NULL),
    ('APPS', NULL, 'XX_NEXT_BUSINESS_DAY',      NULL, 1, 'P_DATE',    'DATE',     'IN/OUT', NULL),
    ('APPS', NULL, 'XX_NEXT_BUSINESS_DAY',      NULL, 2, 'P_DAYS',    'NUMBER',   'IN',     NULL),
    ('APPS', NULL, 'XX_VENDOR_RISK_SCORE',      NULL, 0, NULL,        'NUMBER',   'OUT',    NULL),
    ('APPS', NULL, 'XX_VENDOR_RISK_SCORE',      NULL, 1, 'P_VENDOR_ID','NUMBER',  'IN',     NULL),
    ('SCOTT', NULL, 'RAISE_SALARY',             NULL, 1, 'P_EMPNO',   'NUMBER',   'IN',     NULL),
    ('SCOTT', NULL, 'RAISE_SALARY',             NULL, 2, 'P_PERCENT', 'NUMBER',   'IN',     NULL),
    ('SCOTT', NULL, 'DEPT_TOTAL_SAL',           NULL, 0, NULL,        'NUMBER',   'OUT',    NULL),
    ('SCOTT', NULL, 'DEPT_TOTAL_SAL',           NULL, 1, 'P_DEPTNO',  'NUMBER',   'IN',     NULL);

-- OBJECT_ID is the package's (or type's) id for its units, the unit's own otherwise.
INSERT INTO ALL_ARGUMENTS (OWNER, OBJECT_NAME, PACKAGE_NAME, OBJECT_ID, OVERLOAD, ARGUMENT_NAME, POSITION, SEQUENCE, DATA_LEVEL,
                           DATA_TYPE, IN_OUT, TYPE_OWNER, TYPE_NAME, PLS_TYPE)
SELECT A.OWNER, A.OBJECT_NAME, A.PACKAGE_NAME, O.OBJECT_ID, A.OVERLOAD, A.ARGUMENT_NAME, A.POSITION,
       CASE WHEN A.DATA_TYPE IS NULL THEN 0
            ELSE ROW_NUMBER() OVER (PARTITION BY A.OWNER, A.PACKAGE_NAME, A.OBJECT_NAME, A.OVERLOAD ORDER BY A.POSITION) END,
       0, A.DATA_TYPE, A.IN_OUT, CASE WHEN A.TYPE_NAME IS NOT NULL THEN A.OWNER END, A.TYPE_NAME,
       CASE WHEN A.DATA_TYPE <> 'OBJECT' THEN A.DATA_TYPE END
FROM CODE_ARGUMENTS A
JOIN ALL_OBJECTS O ON O.OWNER = A.OWNER AND O.OBJECT_NAME = COALESCE(A.PACKAGE_NAME, A.OBJECT_NAME)
                  AND O.OBJECT_TYPE IN ('PACKAGE', 'TYPE', 'PROCEDURE', 'FUNCTION');
