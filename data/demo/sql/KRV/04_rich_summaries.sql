-- Summaries as the suite's authors write them in a word processor: a font and a symbol
-- font, two colours, a tabbed list with underlined titles, a bulleted list, accented
-- letters in the code page and a euro sign as a Unicode character with its fallback.
-- Run after the catalogue, whose plain summaries it replaces for the tables below.
CREATE TEMP TABLE RICH_SUMMARIES (TABLE_NAME TEXT, TABLE_SUMMARY TEXT);
INSERT INTO RICH_SUMMARIES VALUES
    ('PO_HEADERS_ALL',
     '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset2 Symbol;}}' || char(10) ||
     '{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;}' || char(10) ||
     '{\*\generator Vandrel demo;}\viewkind4\uc1\pard\lang1033\f0\fs20{\b\cf1 PO_HEADERS_ALL: Purchase orders}\par' || char(10) ||
     'The header of each purchase order, agreement or quotation: supplier, buyer, currency, approval and closure status.\par' || char(10) ||
     '\pard\sb120\tx2160{\ul\b Type}\tab{\ul\b Meaning}\par' || char(10) ||
     '\pard\tx2160 STANDARD\tab a one-time purchase of known goods\par' || char(10) ||
     'BLANKET\tab an agreement that releases are ordered against\par' || char(10) ||
     'CONTRACT\tab terms that standard orders refer to\par' || char(10) ||
     'PLANNED\tab a long-term order with tentative schedules\par' || char(10) ||
     '\pard\sb120 Status columns:\par' || char(10) ||
     '\pard{\pntext\f1\''B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent360{\pntxtb\''B7}}\fi-360\li360 AUTHORIZATION_STATUS: approval\par' || char(10) ||
     '{\pntext\f1\''B7\tab}CLOSED_CODE: receiving and billing closure\par' || char(10) ||
     '\pard\sb120{\cf2 Amounts are in the order''s currency (\u8364?1,250.00 on an order in euros); ' ||
     'the r\''e9sum\''e9 of every approval is in PO_ACTION_HISTORY.}\par' || char(10) ||
     '{\i Key:} PO_HEADER_ID; unique: SEGMENT1 within a type and operating unit\par' || char(10) ||
     '}');

UPDATE KRV_TABLE_SUMMARIES
SET TABLE_SUMMARY = (SELECT R.TABLE_SUMMARY FROM RICH_SUMMARIES R JOIN KRV_TABLES T ON T.TABLE_NAME = R.TABLE_NAME
                     WHERE T.TABLE_ID = KRV_TABLE_SUMMARIES.TABLE_ID AND T.APPLICATION_ID = KRV_TABLE_SUMMARIES.APPLICATION_ID)
WHERE EXISTS (SELECT 1 FROM RICH_SUMMARIES R JOIN KRV_TABLES T ON T.TABLE_NAME = R.TABLE_NAME
              WHERE T.TABLE_ID = KRV_TABLE_SUMMARIES.TABLE_ID AND T.APPLICATION_ID = KRV_TABLE_SUMMARIES.APPLICATION_ID);

UPDATE KRV_TABLES
SET TABLE_SUMMARY = (SELECT R.TABLE_SUMMARY FROM RICH_SUMMARIES R WHERE R.TABLE_NAME = KRV_TABLES.TABLE_NAME)
WHERE TABLE_NAME IN (SELECT TABLE_NAME FROM RICH_SUMMARIES);
