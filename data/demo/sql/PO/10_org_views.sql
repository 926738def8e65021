-- The organisation-striped view of purchase orders: the rows of the operating unit the session
-- has set as its client info (dbms_application_info.set_client_info), as the
-- multi-organisation views of the Applications filter the _ALL tables. A session that
-- has set none sees Vision Operations (204), its default operating unit.

DROP VIEW PO_HEADERS;
CREATE VIEW PO_HEADERS AS
SELECT PO_HEADER_ID, AGENT_ID, TYPE_LOOKUP_CODE, SEGMENT1, SUMMARY_FLAG, ENABLED_FLAG, VENDOR_ID, VENDOR_SITE_ID,
       SHIP_TO_LOCATION_ID, BILL_TO_LOCATION_ID, TERMS_ID, CURRENCY_CODE, AUTHORIZATION_STATUS, APPROVED_FLAG,
       APPROVED_DATE, CLOSED_CODE, CLOSED_DATE, COMMENTS, ORG_ID, ATTRIBUTE_CATEGORY, ATTRIBUTE1, ATTRIBUTE2,
       LAST_UPDATE_DATE, LAST_UPDATED_BY, CREATION_DATE, CREATED_BY, LAST_UPDATE_LOGIN
FROM PO_HEADERS_ALL
WHERE ORG_ID = NVL(TO_NUMBER(SUBSTR(USERENV('CLIENT_INFO'), 1, 10)), 204);
