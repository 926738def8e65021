-- Suppliers and their sites. A site belongs to one operating unit (ORG_ID: 204 Vision
-- Operations, 458 Vision Europe); pay sites receive payments, purchasing sites
-- receive purchase orders.

CREATE TABLE PO_VENDORS (
    VENDOR_ID                      NUMBER        NOT NULL,
    VENDOR_NAME                    VARCHAR2(240) NOT NULL,
    SEGMENT1                       VARCHAR2(30)  NOT NULL,
    SUMMARY_FLAG                   VARCHAR2(1)   NOT NULL,
    ENABLED_FLAG                   VARCHAR2(1)   NOT NULL,
    EMPLOYEE_ID                    NUMBER,
    VENDOR_TYPE_LOOKUP_CODE        VARCHAR2(25),
    ORGANIZATION_TYPE_LOOKUP_CODE  VARCHAR2(25),
    NUM_1099                       VARCHAR2(30),
    TYPE_1099                      VARCHAR2(10),
    TERMS_ID                       NUMBER,
    INVOICE_CURRENCY_CODE          VARCHAR2(15),
    PAYMENT_CURRENCY_CODE          VARCHAR2(15),
    PAYMENT_METHOD_LOOKUP_CODE     VARCHAR2(25),
    HOLD_FLAG                      VARCHAR2(1),
    START_DATE_ACTIVE              DATE,
    END_DATE_ACTIVE                DATE,
    ATTRIBUTE_CATEGORY             VARCHAR2(30),
    ATTRIBUTE1                     VARCHAR2(150),
    ATTRIBUTE2                     VARCHAR2(150),
    ATTRIBUTE3                     VARCHAR2(150),
    ATTRIBUTE4                     VARCHAR2(150),
    ATTRIBUTE5                     VARCHAR2(150),
    LAST_UPDATE_DATE               DATE          NOT NULL,
    LAST_UPDATED_BY                NUMBER        NOT NULL,
    CREATION_DATE                  DATE,
    CREATED_BY                     NUMBER,
    LAST_UPDATE_LOGIN              NUMBER,
    CONSTRAINT PO_VENDORS_PK PRIMARY KEY (VENDOR_ID),
    CONSTRAINT PO_VENDORS_UK1 UNIQUE (VENDOR_NAME),
    CONSTRAINT PO_VENDORS_UK2 UNIQUE (SEGMENT1)
);

CREATE TABLE PO_VENDOR_SITES_ALL (
    VENDOR_SITE_ID        NUMBER        NOT NULL,
    VENDOR_ID             NUMBER        NOT NULL,
    VENDOR_SITE_CODE      VARCHAR2(15)  NOT NULL,
    ORG_ID                NUMBER,
    PURCHASING_SITE_FLAG  VARCHAR2(1),
    PAY_SITE_FLAG         VARCHAR2(1),
    ADDRESS_LINE1         VARCHAR2(240),
    ADDRESS_LINE2         VARCHAR2(240),
    CITY                  VARCHAR2(25),
    STATE                 VARCHAR2(25),
    ZIP                   VARCHAR2(20),
    COUNTRY               VARCHAR2(25),
    PHONE                 VARCHAR2(15),
    INACTIVE_DATE         DATE,
    LAST_UPDATE_DATE      DATE          NOT NULL,
    LAST_UPDATED_BY       NUMBER        NOT NULL,
    CREATION_DATE         DATE,
    CREATED_BY            NUMBER,
    LAST_UPDATE_LOGIN     NUMBER,
    CONSTRAINT PO_VENDOR_SITES_PK PRIMARY KEY (VENDOR_SITE_ID),
    CONSTRAINT PO_VENDOR_SITES_FK1 FOREIGN KEY (VENDOR_ID) REFERENCES PO_VENDORS
);
CREATE UNIQUE INDEX PO_VENDOR_SITES_U2 ON PO_VENDOR_SITES_ALL (VENDOR_ID, VENDOR_SITE_CODE, ORG_ID);

-- The sites of the session's operating unit; Vision Operations stands for it here.
CREATE VIEW PO_VENDOR_SITES AS
SELECT VENDOR_SITE_ID, VENDOR_ID, VENDOR_SITE_CODE, ORG_ID, PURCHASING_SITE_FLAG, PAY_SITE_FLAG,
       ADDRESS_LINE1, ADDRESS_LINE2, CITY, STATE, ZIP, COUNTRY, PHONE, INACTIVE_DATE,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM PO_VENDOR_SITES_ALL
WHERE ORG_ID = 204;

INSERT INTO PO_VENDORS (VENDOR_ID, VENDOR_NAME, SEGMENT1, SUMMARY_FLAG, ENABLED_FLAG, EMPLOYEE_ID, VENDOR_TYPE_LOOKUP_CODE,
                        ORGANIZATION_TYPE_LOOKUP_CODE, NUM_1099, TYPE_1099, TERMS_ID, INVOICE_CURRENCY_CODE, PAYMENT_CURRENCY_CODE,
                        PAYMENT_METHOD_LOOKUP_CODE, HOLD_FLAG, START_DATE_ACTIVE, END_DATE_ACTIVE, ATTRIBUTE_CATEGORY, ATTRIBUTE1, ATTRIBUTE2,
                        LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, CAST(column1 AS TEXT), 'N', column3, column4, column5, column6, column7, column8, column9, column10, column10,
       column11, 'N', column12, column13, 'Global Data Elements', column14, column15, column12, 1007, column12, 1007, 0
FROM (VALUES
    (1001, 'Advantage Corporation',       'Y', NULL, 'VENDOR',        'CORPORATION',         '94-1234567', NULL,    10001, 'USD', 'CHECK', '2001-04-02 00:00:00', NULL,                  'N', 'A'),
    (1002, 'Allied Office Supply',        'Y', NULL, 'VENDOR',        'CORPORATION',         '36-2278341', NULL,    10002, 'USD', 'CHECK', '2001-04-02 00:00:00', NULL,                  'N', 'AA'),
    (1003, 'Bay Area Freight Lines',      'Y', NULL, 'VENDOR',        'PARTNERSHIP',         '77-0458129', 'MISC7', 10001, 'USD', 'CHECK', '2001-04-09 00:00:00', NULL,                  'Y', 'B'),
    (1004, 'Blue Ridge Consulting',       'Y', NULL, 'CONTRACTOR',    'PARTNERSHIP',         '54-1909922', 'MISC7', 10001, 'USD', 'CHECK', '2001-06-18 00:00:00', NULL,                  'N', NULL),
    (1005, 'Capital Office Furniture',    'Y', NULL, 'VENDOR',        'CORPORATION',         '13-5560911', NULL,    10001, 'USD', 'CHECK', '2001-04-02 00:00:00', NULL,                  'N', 'A'),
    (1006, 'Delta Computer Services',     'Y', NULL, 'VENDOR',        'CORPORATION',         '75-2241876', NULL,    10002, 'USD', 'CHECK', '2001-04-16 00:00:00', NULL,                  'N', 'AAA'),
    (1007, 'Eastside Janitorial',         'Y', NULL, 'CONTRACTOR',    'INDIVIDUAL',          '900-11-2034','MISC7', 10000, 'USD', 'CHECK', '2001-05-01 00:00:00', NULL,                  'Y', NULL),
    (1008, 'Global Travel Partners',      'Y', NULL, 'VENDOR',        'CORPORATION',         NULL,         NULL,    10001, 'USD', 'CHECK', '2001-04-23 00:00:00', NULL,                  NULL, NULL),
    (1009, 'Harbor Shipping Company',     'Y', NULL, 'VENDOR',        'FOREIGN CORPORATION', NULL,         NULL,    10001, 'USD', 'WIRE',  '2001-07-02 00:00:00', NULL,                  NULL, NULL),
    (1010, 'Internal Revenue Service',    'Y', NULL, 'TAX AUTHORITY', 'GOVERNMENT',          NULL,         NULL,    10000, 'USD', 'CHECK', '2001-03-05 00:00:00', NULL,                  NULL, NULL),
    (1011, 'Kovacs Engineering GmbH',     'Y', NULL, 'VENDOR',        'FOREIGN CORPORATION', NULL,         NULL,    10001, 'EUR', 'WIRE',  '2002-05-13 00:00:00', NULL,                  'N', 'A'),
    (1012, 'Lakeside Printing',           'Y', NULL, 'VENDOR',        'CORPORATION',         '41-1887765', NULL,    10001, 'USD', 'CHECK', '2001-04-02 00:00:00', NULL,                  'N', NULL),
    (1013, 'Metro Electric Utility',      'Y', NULL, 'VENDOR',        'CORPORATION',         '23-0987712', NULL,    10000, 'USD', 'CHECK', '2001-03-05 00:00:00', NULL,                  NULL, NULL),
    (1014, 'Northwind Traders',           'Y', NULL, 'VENDOR',        'CORPORATION',         '91-3345120', NULL,    10001, 'USD', 'CHECK', '2001-09-10 00:00:00', NULL,                  'N', 'B'),
    (1015, 'Pacific Paper Products',      'N', NULL, 'VENDOR',        'CORPORATION',         '93-0712458', NULL,    10001, 'USD', 'CHECK', '2001-04-02 00:00:00', '2002-09-30 00:00:00', 'N', 'C'),
    (1016, 'Summit Software Licensing',   'Y', NULL, 'VENDOR',        'CORPORATION',         '04-3318876', NULL,    10001, 'USD', 'EFT',   '2001-04-02 00:00:00', NULL,                  'N', 'AA'),
    (1017, 'Smith, Jennifer',             'Y', 29,   'EMPLOYEE',      'INDIVIDUAL',          NULL,         NULL,    10000, 'USD', 'CHECK', '2001-04-02 00:00:00', NULL,                  NULL, NULL),
    (1018, 'Patel, Raj',                  'Y', 28,   'EMPLOYEE',      'INDIVIDUAL',          NULL,         NULL,    10000, 'USD', 'CHECK', '2001-04-16 00:00:00', NULL,                  NULL, NULL),
    (1019, 'Westgate Properties LLC',     'Y', NULL, 'VENDOR',        'PARTNERSHIP',         '86-1022334', 'MISC1', 10000, 'USD', 'CHECK', '2001-03-05 00:00:00', NULL,                  NULL, NULL),
    (1020, 'Zenith Staffing Services',    'Y', NULL, 'CONTRACTOR',    'CORPORATION',         '62-1556789', NULL,    10001, 'USD', 'CHECK', '2002-08-26 00:00:00', NULL,                  'Y', 'BB'),
    (1021, '華南電子有限公司',            'Y', NULL, 'VENDOR',        'FOREIGN CORPORATION', NULL,         NULL,    10001, 'USD', 'WIRE',  '2002-10-07 00:00:00', NULL,                  'N', 'A'));

INSERT INTO PO_VENDOR_SITES_ALL (VENDOR_SITE_ID, VENDOR_ID, VENDOR_SITE_CODE, ORG_ID, PURCHASING_SITE_FLAG, PAY_SITE_FLAG,
                                 ADDRESS_LINE1, ADDRESS_LINE2, CITY, STATE, ZIP, COUNTRY, PHONE, INACTIVE_DATE,
                                 LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT S.column1, S.column2, S.column3, S.column4, S.column5, S.column6, S.column7, S.column8, S.column9, S.column10, S.column11,
       S.column12, S.column13, S.column14, V.START_DATE_ACTIVE, 1007, V.START_DATE_ACTIVE, 1007, 0
FROM (VALUES
    (2001, 1001, 'HQ',           204, 'Y', 'Y', '1200 Market Street',        'Suite 400', 'San Francisco', 'CA', '94103',   'US', '415-555-0142', NULL),
    (2002, 1002, 'CHICAGO',      204, 'Y', 'N', '875 West Lake Street',      NULL,        'Chicago',       'IL', '60607',   'US', '312-555-0188', NULL),
    (2003, 1002, 'REMIT',        204, 'N', 'Y', 'PO Box 9150',               NULL,        'Chicago',       'IL', '60690',   'US', NULL,           NULL),
    (2004, 1003, 'OAKLAND',      204, 'Y', 'Y', '2100 Embarcadero',          NULL,        'Oakland',       'CA', '94606',   'US', '510-555-0123', NULL),
    (2005, 1004, 'RICHMOND',     204, 'Y', 'Y', '901 East Byrd Street',      NULL,        'Richmond',      'VA', '23219',   'US', '804-555-0171', NULL),
    (2006, 1005, 'DALLAS',       204, 'Y', 'Y', '4400 Commerce Street',      NULL,        'Dallas',        'TX', '75226',   'US', '214-555-0110', NULL),
    (2007, 1006, 'AUSTIN',       204, 'Y', 'Y', '300 Congress Avenue',       'Floor 12',  'Austin',        'TX', '78701',   'US', '512-555-0166', NULL),
    (2008, 1007, 'MAIN',         204, 'Y', 'Y', '1718 Pine Street',          NULL,        'San Jose',      'CA', '95112',   'US', '408-555-0135', NULL),
    (2009, 1008, 'HQ',           204, 'Y', 'Y', '55 Water Street',           NULL,        'New York',      'NY', '10041',   'US', '212-555-0190', NULL),
    (2010, 1009, 'ROTTERDAM',    458, 'Y', 'Y', 'Wilhelminakade 91',         NULL,        'Rotterdam',     NULL, '3072 AP', 'NL', NULL,           NULL),
    (2011, 1010, 'OGDEN',        204, 'N', 'Y', '1973 North Rulon White Boulevard', NULL, 'Ogden',         'UT', '84201',   'US', NULL,           NULL),
    (2012, 1009, 'LONG BEACH',   204, 'Y', 'Y', '700 Pier T Avenue',         NULL,        'Long Beach',    'CA', '90802',   'US', '562-555-0114', '2002-03-31 00:00:00'),
    (2013, 1011, 'STUTTGART',    458, 'Y', 'Y', 'Heilbronner Strasse 150',   NULL,        'Stuttgart',     NULL, '70191',   'DE', NULL,           NULL),
    (2014, 1012, 'MINNEAPOLIS',  204, 'Y', 'Y', '222 South Ninth Street',    NULL,        'Minneapolis',   'MN', '55402',   'US', '612-555-0158', NULL),
    (2015, 1013, 'PHILADELPHIA', 204, 'N', 'Y', '2301 Market Street',        NULL,        'Philadelphia',  'PA', '19103',   'US', '215-555-0102', NULL),
    (2016, 1014, 'SEATTLE',      204, 'Y', 'Y', '1420 Fifth Avenue',         NULL,        'Seattle',       'WA', '98101',   'US', '206-555-0177', NULL),
    (2017, 1015, 'PORTLAND',     204, 'Y', 'Y', '805 SW Broadway',           NULL,        'Portland',      'OR', '97205',   'US', '503-555-0129', '2002-09-30 00:00:00'),
    (2018, 1016, 'BOSTON',       204, 'Y', 'Y', '100 Summer Street',         NULL,        'Boston',        'MA', '02110',   'US', '617-555-0147', NULL),
    (2019, 1017, 'HOME',         204, 'N', 'Y', '48 Elm Court',              NULL,        'Palo Alto',     'CA', '94301',   'US', NULL,           NULL),
    (2020, 1018, 'HOME',         204, 'N', 'Y', '1930 Cedar Lane',           NULL,        'Sunnyvale',     'CA', '94087',   'US', NULL,           NULL),
    (2021, 1019, 'DENVER',       204, 'N', 'Y', '1700 Lincoln Street',       NULL,        'Denver',        'CO', '80203',   'US', '303-555-0161', NULL),
    (2022, 1020, 'PHOENIX',      204, 'Y', 'Y', '2 North Central Avenue',    NULL,        'Phoenix',       'AZ', '85004',   'US', '602-555-0139', NULL),
    (2023, 1021, 'NAGOYA',       204, 'Y', 'Y', '1-2-3 名前町',              NULL,        '名古屋市',      NULL, '450-0002','JP', NULL,           NULL),
    (2024, 1009, 'PIRAEUS',      204, 'Y', 'Y', 'Ακτή Μιαούλη 25',           NULL,        'Πειραιάς',      NULL, '185 35',  'GR', NULL,           NULL)) S
JOIN PO_VENDORS V ON V.VENDOR_ID = S.column2;
