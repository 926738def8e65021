-- Purchase orders: headers, lines, shipments (line locations) and distributions.
-- Each line here has one shipment and one distribution; the shipment ids are the
-- line id + 1000 and the distribution ids the line id + 2000. What has been billed
-- against a distribution follows from the Payables invoices (crossowner scripts).

CREATE TABLE PO_HEADERS_ALL (
    PO_HEADER_ID          NUMBER        NOT NULL,
    AGENT_ID              NUMBER(9)     NOT NULL,
    TYPE_LOOKUP_CODE      VARCHAR2(25)  NOT NULL,
    SEGMENT1              VARCHAR2(20)  NOT NULL,
    SUMMARY_FLAG          VARCHAR2(1)   NOT NULL,
    ENABLED_FLAG          VARCHAR2(1)   NOT NULL,
    VENDOR_ID             NUMBER,
    VENDOR_SITE_ID        NUMBER,
    SHIP_TO_LOCATION_ID   NUMBER,
    BILL_TO_LOCATION_ID   NUMBER,
    TERMS_ID              NUMBER,
    CURRENCY_CODE         VARCHAR2(15),
    AUTHORIZATION_STATUS  VARCHAR2(25),
    APPROVED_FLAG         VARCHAR2(1),
    APPROVED_DATE         DATE,
    CLOSED_CODE           VARCHAR2(25),
    CLOSED_DATE           DATE,
    COMMENTS              VARCHAR2(240),
    ORG_ID                NUMBER,
    ATTRIBUTE_CATEGORY    VARCHAR2(30),
    ATTRIBUTE1            VARCHAR2(150),
    ATTRIBUTE2            VARCHAR2(150),
    ATTRIBUTE3            VARCHAR2(150),
    ATTRIBUTE4            VARCHAR2(150),
    ATTRIBUTE5            VARCHAR2(150),
    LAST_UPDATE_DATE      DATE          NOT NULL,
    LAST_UPDATED_BY       NUMBER        NOT NULL,
    CREATION_DATE         DATE,
    CREATED_BY            NUMBER,
    LAST_UPDATE_LOGIN     NUMBER,
    CONSTRAINT PO_HEADERS_PK PRIMARY KEY (PO_HEADER_ID),
    CONSTRAINT PO_HEADERS_FK1 FOREIGN KEY (VENDOR_ID) REFERENCES PO_VENDORS,
    CONSTRAINT PO_HEADERS_FK2 FOREIGN KEY (VENDOR_SITE_ID) REFERENCES PO_VENDOR_SITES_ALL,
    CONSTRAINT PO_HEADERS_C1 CHECK (TYPE_LOOKUP_CODE IN ('STANDARD', 'BLANKET', 'CONTRACT', 'PLANNED'))
);
CREATE UNIQUE INDEX PO_HEADERS_U2 ON PO_HEADERS_ALL (SEGMENT1, TYPE_LOOKUP_CODE, ORG_ID);
CREATE INDEX PO_HEADERS_N1 ON PO_HEADERS_ALL (VENDOR_ID);
CREATE INDEX PO_HEADERS_N2 ON PO_HEADERS_ALL (AGENT_ID);

CREATE TABLE PO_LINES_ALL (
    PO_LINE_ID             NUMBER        NOT NULL,
    PO_HEADER_ID           NUMBER        NOT NULL,
    LINE_TYPE_ID           NUMBER        NOT NULL,
    LINE_NUM               NUMBER        NOT NULL,
    CATEGORY_ID            NUMBER,
    ITEM_DESCRIPTION       VARCHAR2(240),
    UNIT_MEAS_LOOKUP_CODE  VARCHAR2(25),
    UNIT_PRICE             NUMBER,
    QUANTITY               NUMBER,
    CLOSED_CODE            VARCHAR2(25),
    ORG_ID                 NUMBER,
    LAST_UPDATE_DATE       DATE          NOT NULL,
    LAST_UPDATED_BY        NUMBER        NOT NULL,
    CREATION_DATE          DATE,
    CREATED_BY             NUMBER,
    LAST_UPDATE_LOGIN      NUMBER,
    CONSTRAINT PO_LINES_PK PRIMARY KEY (PO_LINE_ID),
    CONSTRAINT PO_LINES_FK1 FOREIGN KEY (PO_HEADER_ID) REFERENCES PO_HEADERS_ALL ON DELETE CASCADE
);
CREATE UNIQUE INDEX PO_LINES_U2 ON PO_LINES_ALL (PO_HEADER_ID, LINE_NUM);

CREATE TABLE PO_LINE_LOCATIONS_ALL (
    LINE_LOCATION_ID         NUMBER  NOT NULL,
    PO_HEADER_ID             NUMBER  NOT NULL,
    PO_LINE_ID               NUMBER  NOT NULL,
    SHIPMENT_NUM             NUMBER,
    QUANTITY                 NUMBER,
    QUANTITY_RECEIVED        NUMBER,
    QUANTITY_ACCEPTED        NUMBER,
    QUANTITY_BILLED          NUMBER,
    QUANTITY_CANCELLED       NUMBER,
    NEED_BY_DATE             DATE,
    PROMISED_DATE            DATE,
    SHIP_TO_LOCATION_ID      NUMBER,
    SHIP_TO_ORGANIZATION_ID  NUMBER,
    CLOSED_CODE              VARCHAR2(25),
    ORG_ID                   NUMBER,
    LAST_UPDATE_DATE         DATE    NOT NULL,
    LAST_UPDATED_BY          NUMBER  NOT NULL,
    CREATION_DATE            DATE,
    CREATED_BY               NUMBER,
    LAST_UPDATE_LOGIN        NUMBER,
    CONSTRAINT PO_LINE_LOCATIONS_PK PRIMARY KEY (LINE_LOCATION_ID),
    CONSTRAINT PO_LINE_LOCATIONS_FK1 FOREIGN KEY (PO_LINE_ID) REFERENCES PO_LINES_ALL ON DELETE CASCADE,
    CONSTRAINT PO_LINE_LOCATIONS_FK2 FOREIGN KEY (PO_HEADER_ID) REFERENCES PO_HEADERS_ALL
);
CREATE INDEX PO_LINE_LOCATIONS_N1 ON PO_LINE_LOCATIONS_ALL (PO_LINE_ID);

CREATE TABLE PO_DISTRIBUTIONS_ALL (
    PO_DISTRIBUTION_ID    NUMBER  NOT NULL,
    PO_HEADER_ID          NUMBER  NOT NULL,
    PO_LINE_ID            NUMBER  NOT NULL,
    LINE_LOCATION_ID      NUMBER  NOT NULL,
    SET_OF_BOOKS_ID       NUMBER  NOT NULL,
    CODE_COMBINATION_ID   NUMBER  NOT NULL,
    QUANTITY_ORDERED      NUMBER  NOT NULL,
    QUANTITY_DELIVERED    NUMBER,
    QUANTITY_BILLED       NUMBER,
    QUANTITY_CANCELLED    NUMBER,
    AMOUNT_BILLED         NUMBER,
    DISTRIBUTION_NUM      NUMBER  NOT NULL,
    DELIVER_TO_PERSON_ID  NUMBER(9),
    DESTINATION_TYPE_CODE VARCHAR2(25),
    ORG_ID                NUMBER,
    LAST_UPDATE_DATE      DATE    NOT NULL,
    LAST_UPDATED_BY       NUMBER  NOT NULL,
    CREATION_DATE         DATE,
    CREATED_BY            NUMBER,
    LAST_UPDATE_LOGIN     NUMBER,
    CONSTRAINT PO_DISTRIBUTIONS_PK PRIMARY KEY (PO_DISTRIBUTION_ID),
    CONSTRAINT PO_DISTRIBUTIONS_FK1 FOREIGN KEY (LINE_LOCATION_ID) REFERENCES PO_LINE_LOCATIONS_ALL ON DELETE CASCADE,
    CONSTRAINT PO_DISTRIBUTIONS_FK2 FOREIGN KEY (PO_LINE_ID) REFERENCES PO_LINES_ALL,
    CONSTRAINT PO_DISTRIBUTIONS_FK3 FOREIGN KEY (PO_HEADER_ID) REFERENCES PO_HEADERS_ALL
);
CREATE INDEX PO_DISTRIBUTIONS_N1 ON PO_DISTRIBUTIONS_ALL (LINE_LOCATION_ID);
CREATE INDEX PO_DISTRIBUTIONS_N2 ON PO_DISTRIBUTIONS_ALL (CODE_COMBINATION_ID);

-- The purchase orders of the operating unit the session set as its client info
-- (dbms_application_info.set_client_info), as the multi-organisation views filter the
-- _ALL tables; a session that set none sees Vision Operations (204).
CREATE VIEW PO_HEADERS AS
SELECT PO_HEADER_ID, AGENT_ID, TYPE_LOOKUP_CODE, SEGMENT1, SUMMARY_FLAG, ENABLED_FLAG, VENDOR_ID, VENDOR_SITE_ID,
       SHIP_TO_LOCATION_ID, BILL_TO_LOCATION_ID, TERMS_ID, CURRENCY_CODE, AUTHORIZATION_STATUS, APPROVED_FLAG,
       APPROVED_DATE, CLOSED_CODE, CLOSED_DATE, COMMENTS, ORG_ID, ATTRIBUTE_CATEGORY, ATTRIBUTE1, ATTRIBUTE2,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM PO_HEADERS_ALL
WHERE ORG_ID = NVL(TO_NUMBER(SUBSTR(USERENV('CLIENT_INFO'), 1, 10)), 204);

-- Open purchase order amounts per supplier, for the buyers' work list.
CREATE VIEW PO_VENDOR_OPEN_AMOUNTS_V AS
SELECT V.VENDOR_ID, V.VENDOR_NAME, H.ORG_ID, H.CURRENCY_CODE, COUNT(DISTINCT H.PO_HEADER_ID) OPEN_ORDERS,
       SUM(L.UNIT_PRICE * L.QUANTITY) ORDERED_AMOUNT
FROM PO_VENDORS V, PO_HEADERS_ALL H, PO_LINES_ALL L
WHERE H.VENDOR_ID = V.VENDOR_ID
AND L.PO_HEADER_ID = H.PO_HEADER_ID
AND H.CLOSED_CODE = 'OPEN'
GROUP BY V.VENDOR_ID, V.VENDOR_NAME, H.ORG_ID, H.CURRENCY_CODE;

-- (header, number, type, buyer, supplier, site, operating unit, currency, status, approved, closed, created, comments)
INSERT INTO PO_HEADERS_ALL (PO_HEADER_ID, SEGMENT1, TYPE_LOOKUP_CODE, AGENT_ID, VENDOR_ID, VENDOR_SITE_ID, ORG_ID, CURRENCY_CODE,
                            AUTHORIZATION_STATUS, APPROVED_FLAG, APPROVED_DATE, CLOSED_CODE, CLOSED_DATE, COMMENTS,
                            SUMMARY_FLAG, ENABLED_FLAG, SHIP_TO_LOCATION_ID, BILL_TO_LOCATION_ID, TERMS_ID,
                            ATTRIBUTE_CATEGORY, ATTRIBUTE1, ATTRIBUTE2,
                            LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT column1, column2, column3, column4, column5, column6, column7, column8, column9,
       CASE column9 WHEN 'APPROVED' THEN 'Y' ELSE 'N' END, column10, column11,
       CASE column11 WHEN 'CLOSED' THEN datetime(column10, '+45 days') END, column13,
       'N', 'Y', CASE column7 WHEN 204 THEN 101 ELSE 141 END, CASE column7 WHEN 204 THEN 101 ELSE 141 END, 10001,
       'Global Data Elements', CASE WHEN column5 = 1011 THEN 'KE-FA-2002-07' END, CASE WHEN column3 = 'STANDARD' THEN 'No' END,
       COALESCE(column10, column12), CASE column4 WHEN 25 THEN 1007 WHEN 27 THEN 1002 ELSE 1007 END, column12,
       CASE column4 WHEN 25 THEN 1007 WHEN 27 THEN 1002 ELSE 1007 END, 0
FROM (VALUES
    (3001, '4501', 'STANDARD', 27, 1002, 2002, 204, 'USD', 'APPROVED',   '2002-07-08 10:12:00', 'CLOSED', '2002-07-05 14:30:00', 'Office supplies, third quarter'),
    (3002, '4502', 'STANDARD', 27, 1006, 2007, 204, 'USD', 'APPROVED',   '2002-07-15 09:40:00', 'OPEN',   '2002-07-12 11:05:00', 'Notebook computers for the IT refresh'),
    (3003, '4503', 'STANDARD', 25, 1004, 2005, 204, 'USD', 'APPROVED',   '2002-07-22 16:20:00', 'OPEN',   '2002-07-19 15:45:00', 'Accounts payable process review'),
    (3004, '4504', 'STANDARD', 27, 1005, 2006, 204, 'USD', 'APPROVED',   '2002-08-05 08:55:00', 'CLOSED', '2002-08-02 13:10:00', 'Furniture for the purchasing office'),
    (3005, '4505', 'BLANKET',  25, 1003, 2004, 204, 'USD', 'APPROVED',   '2002-08-12 10:00:00', 'OPEN',   '2002-08-09 09:30:00', 'Freight agreement, West Coast lanes'),
    (3006, '4506', 'STANDARD', 27, 1012, 2014, 204, 'USD', 'APPROVED',   '2002-08-26 14:25:00', 'OPEN',   '2002-08-23 10:50:00', 'Printed letterhead and check stock'),
    (3007, '4507', 'STANDARD', 25, 1016, 2018, 204, 'USD', 'APPROVED',   '2002-09-02 11:30:00', 'OPEN',   '2002-08-29 16:15:00', 'Database and office software licences'),
    (3008, '4508', 'STANDARD', 27, 1014, 2016, 204, 'USD', 'APPROVED',   '2002-09-16 09:15:00', 'OPEN',   '2002-09-13 08:40:00', 'Warehouse shelving'),
    (3009, '4509', 'STANDARD', 25, 1020, 2022, 204, 'USD', 'APPROVED',   '2002-09-30 15:05:00', 'OPEN',   '2002-09-27 10:20:00', 'Temporary staff for the year-end close'),
    (3010, '4510', 'STANDARD', 27, 1002, 2002, 204, 'USD', 'IN PROCESS', NULL,                  'OPEN',   '2002-11-11 09:05:00', 'Office supplies, fourth quarter'),
    (3011, '4511', 'STANDARD', 25, 1006, 2007, 204, 'USD', 'INCOMPLETE', NULL,                  'OPEN',   '2002-11-13 14:45:00', 'Network switches for the second floor'),
    (3012, '4512', 'STANDARD', 27, 1015, 2017, 204, 'USD', 'REJECTED',   NULL,                  'OPEN',   '2002-10-02 11:35:00', 'Copier paper (supplier no longer active)'),
    (3013, '9001', 'STANDARD', 33, 1011, 2013, 458, 'EUR', 'APPROVED',   '2002-08-19 10:30:00', 'OPEN',   '2002-08-14 09:00:00', 'Test rig engineering, phase 1'),
    (3014, '9002', 'STANDARD', 33, 1011, 2013, 458, 'EUR', 'APPROVED',   '2002-10-07 10:45:00', 'OPEN',   '2002-10-02 09:20:00', 'Test rig engineering, phase 2'),
    (3015, '4513', 'STANDARD', 27, 1001, 2001, 204, 'USD', 'APPROVED',   '2002-10-14 13:50:00', 'OPEN',   '2002-10-10 15:30:00', 'Conference room equipment'));

-- (line, header, number, description, unit, price, quantity, charge account)
CREATE TEMP TABLE PO_LINE_SOURCE (LINE_ID, HEADER_ID, LINE_NUM, DESCRIPTION, UOM, PRICE, QUANTITY, CCID);
INSERT INTO PO_LINE_SOURCE VALUES
    (5001, 3001, 1, 'Copier paper, letter, case of 10 reams', 'Box',  38.50,   40,  1010),
    (5002, 3001, 2, 'Toner cartridge, black',                 'Each', 112.00,  12,  1010),
    (5003, 3001, 3, 'Binders, 2 inch, assorted colours',      'Box',  24.75,   20,  1009),
    (5004, 3002, 1, 'Notebook computer, 14 inch display',     'Each', 1849.00, 15,  1019),
    (5005, 3002, 2, 'Docking station',                        'Each', 219.00,  15,  1019),
    (5006, 3003, 1, 'Process review, accounts payable',       'Hour', 165.00,  120, 1012),
    (5007, 3003, 2, 'Travel and expenses, not to exceed',     'Each', 2500.00, 1,   1012),
    (5008, 3004, 1, 'Desk, 60 x 30 inch, walnut',             'Each', 689.00,  6,   1004),
    (5009, 3004, 2, 'Task chair, ergonomic',                  'Each', 329.00,  6,   1004),
    (5010, 3004, 3, 'Filing cabinet, four drawers',           'Each', 255.00,  4,   1004),
    (5011, 3005, 1, 'Shipment, less than truckload',          'Each', 385.00,  24,  1014),
    (5012, 3006, 1, 'Letterhead, 24 lb, 5000 sheets',         'Box',  145.00,  8,   1009),
    (5013, 3006, 2, 'Check stock, multi-part',                'Box',  210.00,  5,   1009),
    (5014, 3007, 1, 'Database server licence, per processor', 'Each', 15000.00, 2,  1013),
    (5015, 3007, 2, 'Office suite licence',                   'Each', 339.00,  40,  1013),
    (5016, 3007, 3, 'Annual support, first year',             'Each', 6600.00, 1,   1013),
    (5017, 3008, 1, 'Steel shelving unit, 72 inch',           'Each', 178.00,  30,  1003),
    (5018, 3009, 1, 'Temporary accountant',                   'Hour', 48.00,   320, 1018),
    (5019, 3009, 2, 'Temporary accounts payable clerk',       'Hour', 27.50,   480, 1018),
    (5020, 3010, 1, 'Copier paper, letter, case of 10 reams', 'Box',  38.50,   50,  1010),
    (5021, 3010, 2, 'Pens, blue, box of 12',                  'Box',  9.80,    30,  1010),
    (5022, 3011, 1, 'Network switch, 24 ports',               'Each', 1290.00, 8,   1019),
    (5023, 3012, 1, 'Copier paper, legal, case of 10 reams',  'Box',  41.00,   25,  1010),
    (5024, 3013, 1, 'Engineering services, test rig design',  'Hour', 95.00,   200, 1021),
    (5025, 3014, 1, 'Engineering services, test rig build',   'Hour', 95.00,   340, 1021),
    (5026, 3014, 2, 'Materials for the test rig',             'Each', 12400.00, 1,  1021),
    (5027, 3015, 1, 'Projector, conference room',             'Each', 1475.00, 3,   1004),
    (5028, 3015, 2, 'Projection screen, motorized',           'Each', 640.00,  3,   1004),
    (5029, 3015, 3, 'Conference speaker phone',               'Each', 415.00,  4,   1004);

INSERT INTO PO_LINES_ALL (PO_LINE_ID, PO_HEADER_ID, LINE_TYPE_ID, LINE_NUM, CATEGORY_ID, ITEM_DESCRIPTION, UNIT_MEAS_LOOKUP_CODE,
                          UNIT_PRICE, QUANTITY, CLOSED_CODE, ORG_ID, LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT S.LINE_ID, S.HEADER_ID, CASE S.UOM WHEN 'Hour' THEN 1020 ELSE 1 END, S.LINE_NUM, NULL, S.DESCRIPTION, S.UOM, S.PRICE, S.QUANTITY,
       H.CLOSED_CODE, H.ORG_ID, H.LAST_UPDATE_DATE, H.LAST_UPDATED_BY, H.CREATION_DATE, H.CREATED_BY, 0
FROM PO_LINE_SOURCE S JOIN PO_HEADERS_ALL H ON H.PO_HEADER_ID = S.HEADER_ID;

-- Goods of orders approved before October have arrived; later ones have not.
INSERT INTO PO_LINE_LOCATIONS_ALL (LINE_LOCATION_ID, PO_HEADER_ID, PO_LINE_ID, SHIPMENT_NUM, QUANTITY, QUANTITY_RECEIVED, QUANTITY_ACCEPTED,
                                   QUANTITY_BILLED, QUANTITY_CANCELLED, NEED_BY_DATE, PROMISED_DATE, SHIP_TO_LOCATION_ID,
                                   SHIP_TO_ORGANIZATION_ID, CLOSED_CODE, ORG_ID,
                                   LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT L.PO_LINE_ID + 1000, L.PO_HEADER_ID, L.PO_LINE_ID, 1, L.QUANTITY,
       CASE WHEN H.APPROVED_DATE < '2002-10-01' THEN L.QUANTITY ELSE 0 END,
       CASE WHEN H.APPROVED_DATE < '2002-10-01' THEN L.QUANTITY ELSE 0 END,
       0, 0, datetime(H.CREATION_DATE, 'start of day', '+21 days'),
       CASE WHEN H.APPROVED_DATE IS NOT NULL THEN datetime(H.APPROVED_DATE, 'start of day', '+18 days') END,
       H.SHIP_TO_LOCATION_ID, H.ORG_ID, L.CLOSED_CODE, L.ORG_ID,
       L.LAST_UPDATE_DATE, L.LAST_UPDATED_BY, L.CREATION_DATE, L.CREATED_BY, 0
FROM PO_LINES_ALL L JOIN PO_HEADERS_ALL H ON H.PO_HEADER_ID = L.PO_HEADER_ID;

INSERT INTO PO_DISTRIBUTIONS_ALL (PO_DISTRIBUTION_ID, PO_HEADER_ID, PO_LINE_ID, LINE_LOCATION_ID, SET_OF_BOOKS_ID, CODE_COMBINATION_ID,
                                  QUANTITY_ORDERED, QUANTITY_DELIVERED, QUANTITY_BILLED, QUANTITY_CANCELLED, AMOUNT_BILLED,
                                  DISTRIBUTION_NUM, DELIVER_TO_PERSON_ID, DESTINATION_TYPE_CODE, ORG_ID,
                                  LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN)
SELECT S.LINE_ID + 2000, S.HEADER_ID, S.LINE_ID, S.LINE_ID + 1000, CASE LL.ORG_ID WHEN 458 THEN 2 ELSE 1 END, S.CCID,
       LL.QUANTITY, LL.QUANTITY_RECEIVED, 0, 0, 0, 1, R.REQUESTER, 'EXPENSE', LL.ORG_ID,
       LL.LAST_UPDATE_DATE, LL.LAST_UPDATED_BY, LL.CREATION_DATE, LL.CREATED_BY, 0
FROM PO_LINE_SOURCE S
JOIN PO_LINE_LOCATIONS_ALL LL ON LL.LINE_LOCATION_ID = S.LINE_ID + 1000
-- The requester who receives the goods of each order.
JOIN (SELECT column1 HEADER_ID, column2 REQUESTER FROM (VALUES
        (3001, 32), (3002, 34), (3003, 28), (3004, 25), (3005, 25), (3006, 31), (3007, 34), (3008, 33),
        (3009, 28), (3010, 32), (3011, 34), (3012, 32), (3013, 33), (3014, 33), (3015, 25))) R
  ON R.HEADER_ID = S.HEADER_ID;

DROP TABLE PO_LINE_SOURCE;
