-- Payables: supplier invoices, their distribution lines and payment schedules. The
-- suppliers, sites and purchase order distributions named here are those of PO; the
-- accounts are GL code combinations. Invoice amounts are the sums of their lines.

CREATE TABLE AP_INVOICES_ALL (
    INVOICE_ID                     NUMBER(15)    NOT NULL,
    VENDOR_ID                      NUMBER(15)    NOT NULL,
    INVOICE_NUM                    VARCHAR2(50)  NOT NULL,
    SET_OF_BOOKS_ID                NUMBER(15)    NOT NULL,
    INVOICE_CURRENCY_CODE          VARCHAR2(15)  NOT NULL,
    PAYMENT_CURRENCY_CODE          VARCHAR2(15)  NOT NULL,
    INVOICE_AMOUNT                 NUMBER,
    VENDOR_SITE_ID                 NUMBER(15),
    AMOUNT_PAID                    NUMBER,
    DISCOUNT_AMOUNT_TAKEN          NUMBER,
    INVOICE_DATE                   DATE,
    SOURCE                         VARCHAR2(25),
    INVOICE_TYPE_LOOKUP_CODE       VARCHAR2(25),
    DESCRIPTION                    VARCHAR2(240),
    TERMS_ID                       NUMBER(15),
    PAYMENT_METHOD_LOOKUP_CODE     VARCHAR2(25),
    PAY_GROUP_LOOKUP_CODE          VARCHAR2(25),
    ACCTS_PAY_CODE_COMBINATION_ID  NUMBER(15),
    PAYMENT_STATUS_FLAG            VARCHAR2(1),
    GL_DATE                        DATE          NOT NULL,
    APPROVAL_STATUS                VARCHAR2(25),
    CANCELLED_DATE                 DATE,
    CANCELLED_BY                   NUMBER(15),
    CANCELLED_AMOUNT               NUMBER,
    ORG_ID                         NUMBER(15),
    ATTRIBUTE_CATEGORY             VARCHAR2(150),
    ATTRIBUTE1                     VARCHAR2(150),
    ATTRIBUTE2                     VARCHAR2(150),
    ATTRIBUTE3                     VARCHAR2(150),
    ATTRIBUTE4                     VARCHAR2(150),
    ATTRIBUTE5                     VARCHAR2(150),
    LAST_UPDATE_DATE               DATE          NOT NULL,
    LAST_UPDATED_BY                NUMBER(15)    NOT NULL,
    CREATION_DATE                  DATE,
    CREATED_BY                     NUMBER(15),
    LAST_UPDATE_LOGIN              NUMBER(15),
    CONSTRAINT AP_INVOICES_PK PRIMARY KEY (INVOICE_ID),
    CONSTRAINT AP_INVOICES_C1 CHECK (PAYMENT_STATUS_FLAG IN ('Y', 'N', 'P'))
);
CREATE UNIQUE INDEX AP_INVOICES_U2 ON AP_INVOICES_ALL (VENDOR_ID, INVOICE_NUM, ORG_ID);
CREATE INDEX AP_INVOICES_N1 ON AP_INVOICES_ALL (VENDOR_ID);
CREATE INDEX AP_INVOICES_N4 ON AP_INVOICES_ALL (INVOICE_DATE);

CREATE TABLE AP_INVOICE_DISTRIBUTIONS_ALL (
    INVOICE_ID                NUMBER(15)    NOT NULL,
    DISTRIBUTION_LINE_NUMBER  NUMBER(15)    NOT NULL,
    LINE_TYPE_LOOKUP_CODE     VARCHAR2(25)  NOT NULL,
    AMOUNT                    NUMBER,
    ACCOUNTING_DATE           DATE          NOT NULL,
    PERIOD_NAME               VARCHAR2(15)  NOT NULL,
    SET_OF_BOOKS_ID           NUMBER(15)    NOT NULL,
    DIST_CODE_COMBINATION_ID  NUMBER(15)    NOT NULL,
    DESCRIPTION               VARCHAR2(240),
    PO_DISTRIBUTION_ID        NUMBER(15),
    QUANTITY_INVOICED         NUMBER,
    UNIT_PRICE                NUMBER,
    MATCH_STATUS_FLAG         VARCHAR2(1),
    POSTED_FLAG               VARCHAR2(1)   NOT NULL,
    ORG_ID                    NUMBER(15),
    ATTRIBUTE_CATEGORY        VARCHAR2(150),
    ATTRIBUTE1                VARCHAR2(150),
    LAST_UPDATE_DATE          DATE          NOT NULL,
    LAST_UPDATED_BY           NUMBER(15)    NOT NULL,
    CREATION_DATE             DATE,
    CREATED_BY                NUMBER(15),
    LAST_UPDATE_LOGIN         NUMBER(15),
    CONSTRAINT AP_INVOICE_DISTRIBUTIONS_PK PRIMARY KEY (INVOICE_ID, DISTRIBUTION_LINE_NUMBER),
    CONSTRAINT AP_INVOICE_DISTRIBUTIONS_FK1 FOREIGN KEY (INVOICE_ID) REFERENCES AP_INVOICES_ALL ON DELETE CASCADE,
    CONSTRAINT AP_INVOICE_DISTRIBUTIONS_C1 CHECK (LINE_TYPE_LOOKUP_CODE IN ('ITEM', 'TAX', 'FREIGHT', 'MISCELLANEOUS'))
);
CREATE INDEX AP_INVOICE_DISTRIBUTIONS_N1 ON AP_INVOICE_DISTRIBUTIONS_ALL (PO_DISTRIBUTION_ID);
CREATE INDEX AP_INVOICE_DISTRIBUTIONS_N2 ON AP_INVOICE_DISTRIBUTIONS_ALL (DIST_CODE_COMBINATION_ID);

CREATE TABLE AP_PAYMENT_SCHEDULES_ALL (
    INVOICE_ID                  NUMBER(15)   NOT NULL,
    PAYMENT_NUM                 NUMBER(15)   NOT NULL,
    DUE_DATE                    DATE,
    DISCOUNT_DATE               DATE,
    GROSS_AMOUNT                NUMBER,
    DISCOUNT_AMOUNT_AVAILABLE   NUMBER,
    AMOUNT_REMAINING            NUMBER,
    PAYMENT_STATUS_FLAG         VARCHAR2(25),
    HOLD_FLAG                   VARCHAR2(1),
    PAYMENT_METHOD_LOOKUP_CODE  VARCHAR2(25),
    ORG_ID                      NUMBER(15),
    LAST_UPDATE_DATE            DATE         NOT NULL,
    LAST_UPDATED_BY             NUMBER(15)   NOT NULL,
    CREATION_DATE               DATE,
    CREATED_BY                  NUMBER(15),
    LAST_UPDATE_LOGIN           NUMBER(15),
    CONSTRAINT AP_PAYMENT_SCHEDULES_PK PRIMARY KEY (INVOICE_ID, PAYMENT_NUM),
    CONSTRAINT AP_PAYMENT_SCHEDULES_FK1 FOREIGN KEY (INVOICE_ID) REFERENCES AP_INVOICES_ALL ON DELETE CASCADE
);

-- The invoices of the operating unit the session set as its client info
-- (dbms_application_info.set_client_info), as the multi-organisation views filter the
-- _ALL tables; a session that set none sees Vision Operations (204).
CREATE VIEW AP_INVOICES AS
SELECT INVOICE_ID, VENDOR_ID, INVOICE_NUM, SET_OF_BOOKS_ID, INVOICE_CURRENCY_CODE, PAYMENT_CURRENCY_CODE, INVOICE_AMOUNT,
       VENDOR_SITE_ID, AMOUNT_PAID, DISCOUNT_AMOUNT_TAKEN, INVOICE_DATE, SOURCE, INVOICE_TYPE_LOOKUP_CODE, DESCRIPTION,
       TERMS_ID, PAYMENT_METHOD_LOOKUP_CODE, PAY_GROUP_LOOKUP_CODE, ACCTS_PAY_CODE_COMBINATION_ID, PAYMENT_STATUS_FLAG,
       GL_DATE, APPROVAL_STATUS, CANCELLED_DATE, ORG_ID, ATTRIBUTE_CATEGORY, ATTRIBUTE1, ATTRIBUTE2,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM AP_INVOICES_ALL
WHERE ORG_ID = NVL(TO_NUMBER(SUBSTR(USERENV('CLIENT_INFO'), 1, 10)), 204);

-- (invoice, supplier, pay site, number, date, type, description, source, entered by, operating unit)
INSERT INTO AP_INVOICES_ALL (INVOICE_ID, VENDOR_ID, VENDOR_SITE_ID, INVOICE_NUM, INVOICE_DATE, INVOICE_TYPE_LOOKUP_CODE, DESCRIPTION,
                             SOURCE, SET_OF_BOOKS_ID, INVOICE_CURRENCY_CODE, PAYMENT_CURRENCY_CODE, INVOICE_AMOUNT, AMOUNT_PAID,
                             DISCOUNT_AMOUNT_TAKEN, TERMS_ID, PAYMENT_METHOD_LOOKUP_CODE, PAY_GROUP_LOOKUP_CODE,
                             ACCTS_PAY_CODE_COMBINATION_ID, PAYMENT_STATUS_FLAG, GL_DATE, APPROVAL_STATUS, ORG_ID,
                             ATTRIBUTE_CATEGORY, ATTRIBUTE1,
                             LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8,
       CASE column10 WHEN 458 THEN 2 ELSE 1 END, CASE column10 WHEN 458 THEN 'EUR' ELSE 'USD' END,
       CASE column10 WHEN 458 THEN 'EUR' ELSE 'USD' END, 0, 0, 0, 10001,
       CASE WHEN column10 = 458 THEN 'WIRE' WHEN column2 = 1016 THEN 'EFT' ELSE 'CHECK' END,
       CASE WHEN column2 IN (1017, 1018) THEN 'EMPLOYEE' ELSE 'STANDARD' END,
       CASE column10 WHEN 458 THEN 1020 ELSE 1005 END, 'N', column5, 'APPROVED', column10,
       'Global Data Elements', CASE WHEN column6 = 'STANDARD' AND column2 NOT IN (1017, 1018) THEN 'L. Nguyen' END,
       datetime(column5, '+3 days', '+10 hours'), column9, datetime(column5, '+3 days', '+9 hours'), column9, 0
FROM (VALUES
    (4001, 1002, 2003, 'INV-77120',   '2002-07-25 00:00:00', 'STANDARD', 'Office supplies, PO 4501',                'Manual Invoice Entry', 1001, 204),
    (4002, 1006, 2007, 'DCS-20931',   '2002-08-02 00:00:00', 'STANDARD', 'Notebook computers, PO 4502',             'Manual Invoice Entry', 1001, 204),
    (4003, 1004, 2005, 'BRC-0412',    '2002-08-31 00:00:00', 'STANDARD', 'Process review, August hours',            'Manual Invoice Entry', 1006, 204),
    (4004, 1004, 2005, 'BRC-0419',    '2002-09-30 00:00:00', 'STANDARD', 'Process review, September hours and expenses', 'Manual Invoice Entry', 1006, 204),
    (4005, 1005, 2006, 'CF-55810',    '2002-08-20 00:00:00', 'STANDARD', 'Furniture, PO 4504',                      'Manual Invoice Entry', 1001, 204),
    (4006, 1003, 2004, 'BAF-3310',    '2002-09-06 00:00:00', 'STANDARD', 'Freight, August shipments',               'Manual Invoice Entry', 1001, 204),
    (4007, 1003, 2004, 'BAF-3388',    '2002-10-04 00:00:00', 'STANDARD', 'Freight, September shipments',            'Manual Invoice Entry', 1001, 204),
    (4008, 1012, 2014, 'LP-100982',   '2002-09-12 00:00:00', 'STANDARD', 'Letterhead and check stock',              'EDI Gateway',          1001, 204),
    (4009, 1016, 2018, 'SSL-7741',    '2002-09-20 00:00:00', 'STANDARD', 'Licences and first-year support',         'Manual Invoice Entry', 1006, 204),
    (4010, 1020, 2022, 'ZSS-2210',    '2002-10-18 00:00:00', 'STANDARD', 'Temporary staff, first half of October',  'Manual Invoice Entry', 1001, 204),
    (4011, 1011, 2013, 'KE-2002-118', '2002-09-27 00:00:00', 'STANDARD', 'Test rig design',                         'Manual Invoice Entry', 1006, 458),
    (4012, 1001, 2001, 'ADV-3021',    '2002-10-28 00:00:00', 'STANDARD', 'Conference room equipment',               'Manual Invoice Entry', 1001, 204),
    (4013, 1013, 2015, 'MEU-0902',    '2002-09-15 00:00:00', 'STANDARD', 'Electricity, August',                     'Manual Invoice Entry', 1001, 204),
    (4014, 1013, 2015, 'MEU-1002',    '2002-10-15 00:00:00', 'STANDARD', 'Electricity, September',                  'Manual Invoice Entry', 1001, 204),
    (4015, 1019, 2021, 'WP-2002-10',  '2002-10-01 00:00:00', 'STANDARD', 'Office rent, October',                    'Manual Invoice Entry', 1006, 204),
    (4016, 1019, 2021, 'WP-2002-11',  '2002-11-01 00:00:00', 'STANDARD', 'Office rent, November',                   'Manual Invoice Entry', 1006, 204),
    (4017, 1017, 2019, 'EXP-JS-0918', '2002-09-18 00:00:00', 'STANDARD', 'Travel expenses, supplier visit',         'Expense Report',       1006, 204),
    (4018, 1018, 2020, 'EXP-RP-1004', '2002-10-04 00:00:00', 'STANDARD', 'Training course and travel',              'Expense Report',       1006, 204),
    (4019, 1007, 2008, 'EJ-1055',     '2002-10-31 00:00:00', 'STANDARD', 'Cleaning services, October',              'Manual Invoice Entry', 1001, 204),
    (4020, 1002, 2003, 'INV77120',    '2002-07-25 00:00:00', 'STANDARD', 'Office supplies (entered twice, cancelled)', 'Manual Invoice Entry', 1005, 204),
    (4021, 1002, 2003, 'CM-77120',    '2002-08-05 00:00:00', 'CREDIT',   'Credit for damaged toner cartridges',     'Manual Invoice Entry', 1001, 204),
    (4022, 1010, 2011, 'IRS-Q3-2002', '2002-10-15 00:00:00', 'STANDARD', 'Backup withholding, third quarter',       'Manual Invoice Entry', 1006, 204),
    (4023, 1008, 2009, 'GTP-88412',   '2002-11-04 00:00:00', 'STANDARD', 'Airfare, sales conference',               'Manual Invoice Entry', 1001, 204));

UPDATE AP_INVOICES_ALL
SET CANCELLED_DATE = '2002-08-01 00:00:00', CANCELLED_BY = 1006, CANCELLED_AMOUNT = 3612.56, APPROVAL_STATUS = 'CANCELLED'
WHERE INVOICE_ID = 4020;

-- (invoice, line, type, amount, account, description, purchase order distribution, quantity, unit price)
INSERT INTO AP_INVOICE_DISTRIBUTIONS_ALL (INVOICE_ID, DISTRIBUTION_LINE_NUMBER, LINE_TYPE_LOOKUP_CODE, AMOUNT, DIST_CODE_COMBINATION_ID,
                                          DESCRIPTION, PO_DISTRIBUTION_ID, QUANTITY_INVOICED, UNIT_PRICE,
                                          ACCOUNTING_DATE, PERIOD_NAME, SET_OF_BOOKS_ID, MATCH_STATUS_FLAG, POSTED_FLAG, ORG_ID,
                                          LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT D.column1, D.column2, D.column3, D.column4, D.column5, D.column6, D.column7, D.column8, D.column9,
       I.GL_DATE, upper(substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * strftime('%m', I.GL_DATE) - 2, 3)) || '-' || substr(I.GL_DATE, 3, 2),
       I.SET_OF_BOOKS_ID, 'A', CASE WHEN I.GL_DATE < '2002-10-01' THEN 'Y' ELSE 'N' END, I.ORG_ID,
       I.LAST_UPDATE_DATE, I.LAST_UPDATED_BY, I.CREATION_DATE, I.CREATED_BY, 0
FROM (VALUES
    (4001, 1, 'ITEM',    1540.00,  1010, 'Copier paper',                 7001, 40,   38.50),
    (4001, 2, 'ITEM',    1344.00,  1010, 'Toner cartridges',             7002, 12,   112.00),
    (4001, 3, 'ITEM',    495.00,   1009, 'Binders',                      7003, 20,   24.75),
    (4001, 4, 'TAX',     233.56,   1009, 'Sales tax',                    NULL, NULL, NULL),
    (4002, 1, 'ITEM',    27735.00, 1019, 'Notebook computers',           7004, 15,   1849.00),
    (4002, 2, 'ITEM',    2190.00,  1019, 'Docking stations, first ten',  7005, 10,   219.00),
    (4002, 3, 'FREIGHT', 350.00,   1014, 'Freight',                      NULL, NULL, NULL),
    (4003, 1, 'ITEM',    10560.00, 1012, 'Review hours, August',         7006, 64,   165.00),
    (4004, 1, 'ITEM',    9240.00,  1012, 'Review hours, September',      7006, 56,   165.00),
    (4004, 2, 'ITEM',    1870.40,  1012, 'Travel and expenses',          7007, 1,    1870.40),
    (4005, 1, 'ITEM',    4134.00,  1004, 'Desks',                        7008, 6,    689.00),
    (4005, 2, 'ITEM',    1974.00,  1004, 'Task chairs',                  7009, 6,    329.00),
    (4005, 3, 'ITEM',    1020.00,  1004, 'Filing cabinets',              7010, 4,    255.00),
    (4005, 4, 'TAX',     588.06,   1004, 'Sales tax',                    NULL, NULL, NULL),
    (4006, 1, 'ITEM',    3465.00,  1014, 'Nine shipments, August',       7011, 9,    385.00),
    (4007, 1, 'ITEM',    2695.00,  1014, 'Seven shipments, September',   7011, 7,    385.00),
    (4008, 1, 'ITEM',    1160.00,  1009, 'Letterhead',                   7012, 8,    145.00),
    (4008, 2, 'ITEM',    1050.00,  1009, 'Check stock',                  7013, 5,    210.00),
    (4009, 1, 'ITEM',    30000.00, 1013, 'Database server licences',     7014, 2,    15000.00),
    (4009, 2, 'ITEM',    13560.00, 1013, 'Office suite licences',        7015, 40,   339.00),
    (4009, 3, 'ITEM',    6600.00,  1013, 'Support, first year',          7016, 1,    6600.00),
    (4010, 1, 'ITEM',    7680.00,  1018, 'Temporary accountant, 160 hours', 7018, 160, 48.00),
    (4010, 2, 'ITEM',    6600.00,  1018, 'Temporary clerk, 240 hours',   7019, 240,  27.50),
    (4011, 1, 'ITEM',    19000.00, 1021, 'Test rig design, 200 hours',   7024, 200,  95.00),
    (4012, 1, 'ITEM',    4425.00,  1004, 'Projectors',                   7027, 3,    1475.00),
    (4012, 2, 'ITEM',    1920.00,  1004, 'Projection screens',           7028, 3,    640.00),
    (4013, 1, 'ITEM',    1834.22,  1016, 'Electricity, August',          NULL, NULL, NULL),
    (4014, 1, 'ITEM',    1712.90,  1016, 'Electricity, September',       NULL, NULL, NULL),
    (4015, 1, 'ITEM',    18500.00, 1015, 'Rent, October',                NULL, NULL, NULL),
    (4016, 1, 'ITEM',    18500.00, 1015, 'Rent, November',               NULL, NULL, NULL),
    (4017, 1, 'ITEM',    642.35,   1011, 'Airfare and hotel',            NULL, NULL, NULL),
    (4018, 1, 'ITEM',    880.00,   1011, 'Travel to the training course', NULL, NULL, NULL),
    (4018, 2, 'ITEM',    215.40,   1009, 'Course materials',             NULL, NULL, NULL),
    (4019, 1, 'ITEM',    2400.00,  1017, 'Office cleaning, October',     NULL, NULL, NULL),
    (4020, 1, 'ITEM',    3612.56,  1009, 'Office supplies',              NULL, NULL, NULL),
    (4021, 1, 'ITEM',    -224.00,  1010, 'Two damaged toner cartridges', NULL, NULL, NULL),
    (4022, 1, 'ITEM',    1260.00,  1007, 'Backup withholding',           NULL, NULL, NULL),
    (4023, 1, 'ITEM',    1480.00,  1011, 'Airfare, four travellers',     NULL, NULL, NULL),
    (4023, 2, 'ITEM',    640.00,   1011, 'Airfare, two travellers',      NULL, NULL, NULL),
    (4023, 3, 'ITEM',    220.00,   1011, 'Agency fees',                  NULL, NULL, NULL)) D
JOIN AP_INVOICES_ALL I ON I.INVOICE_ID = D.column1;

UPDATE AP_INVOICES_ALL
SET INVOICE_AMOUNT = (SELECT ROUND(SUM(D.AMOUNT), 2) FROM AP_INVOICE_DISTRIBUTIONS_ALL D WHERE D.INVOICE_ID = AP_INVOICES_ALL.INVOICE_ID);

-- One installment due after the terms (30 days), two for the large licence invoice.
INSERT INTO AP_PAYMENT_SCHEDULES_ALL (INVOICE_ID, PAYMENT_NUM, DUE_DATE, DISCOUNT_DATE, GROSS_AMOUNT, DISCOUNT_AMOUNT_AVAILABLE,
                                      AMOUNT_REMAINING, PAYMENT_STATUS_FLAG, HOLD_FLAG, PAYMENT_METHOD_LOOKUP_CODE, ORG_ID,
                                      LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT I.INVOICE_ID, N.PAYMENT_NUM, datetime(I.INVOICE_DATE, '+' || (30 * N.PAYMENT_NUM) || ' days'), NULL,
       CASE WHEN I.INVOICE_ID = 4009 THEN I.INVOICE_AMOUNT / 2 ELSE I.INVOICE_AMOUNT END, 0,
       CASE WHEN I.CANCELLED_DATE IS NOT NULL THEN 0
            WHEN I.INVOICE_ID = 4009 THEN I.INVOICE_AMOUNT / 2 ELSE I.INVOICE_AMOUNT END,
       'N', 'N', I.PAYMENT_METHOD_LOOKUP_CODE, I.ORG_ID, I.LAST_UPDATE_DATE, I.LAST_UPDATED_BY, I.CREATION_DATE, I.CREATED_BY, 0
FROM AP_INVOICES_ALL I
JOIN (SELECT 1 PAYMENT_NUM UNION ALL SELECT 2) N ON N.PAYMENT_NUM = 1 OR I.INVOICE_ID = 4009;
