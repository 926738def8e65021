-- Summaries as the suite's authors write them in a word processor: a font and a symbol
-- font, two colours, a tabbed list with underlined titles, a bulleted list, accented
-- letters in the code page and a euro sign as a Unicode character with its fallback; and
-- one as a word processor saves it, whole.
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
     '}'),
    -- Saved as rich text by a word processor (LibreOffice 7.4, from tests/rtf/fixtures/po_lines_all.fodt):
    -- its style sheet, a page header and footer, hidden text, a bordered table and a bare web address.
    ('PO_LINES_ALL',
     '{\rtf1\ansi\deff3\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}{\f3\froman\fprq2\fcharset0 Liberation Serif{\*\falt Times New Roman};}{\f4\fswiss\fprq2\fcharset0 Liberation Sans{\*\falt Arial};}{\f5\fswiss\fprq0\fcharset0 Arial;}{\f6\fnil\fprq2\fcharset0 DejaVu Sans;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;}
{\stylesheet{\s0\snext0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052 Normal;}
{\s15\sbasedon0\snext16\rtlch\af6\afs28 \ltrch\hich\af4\loch\sb240\sa120\keepn\f4\fs28\dbch\af6 Heading;}
{\s16\sbasedon0\snext16\hich\af5\loch\sl276\slmult1\sb0\sa140\f5\fs20 Text Body;}
{\s17\sbasedon16\snext17\hich\af5\loch\sl276\slmult1\sb0\sa140\f5\fs20 List;}
{\s18\sbasedon0\snext18\rtlch\afs24\ai \ltrch\hich\af5\loch\sb120\sa120\noline\f5\fs24\i Caption;}
{\s19\sbasedon0\snext19\hich\af5\loch\noline\f5\fs20 Index;}
{\s20\sbasedon0\snext20\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20 Header and Footer;}
{\s21\sbasedon20\snext21\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20 Header;}
{\s22\sbasedon20\snext22\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20 Footer;}
{\s23\sbasedon0\snext23\hich\af5\loch\nowidctlpar\noline\f5\fs20 Table Contents;}
}{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\info{\creatim\yr0\mo0\dy0\hr0\min0}{\revtim\yr0\mo0\dy0\hr0\min0}{\printim\yr0\mo0\dy0\hr0\min0}}{\*\userprops}\deftab709
\hyphauto1\viewscale100
{\*\pgdsctbl
{\pgdsc0\pgdscuse451\pgwsxn12240\pghsxn15840\marglsxn1440\margrsxn1440\margtsxn1417\headery1134\margbsxn1417\footery1134{\header\pard\plain \s21\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20\ql\tqc\tx4819\tqr\tx9638\noline\ltrpar{\loch
Vandrel demo catalogue}
\par }{\footer\pard\plain \s22\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20\ql\tqc\tx4819\tqr\tx9638\noline\ltrpar{\loch
Purchasing}
\par }\pgdscnxt0 Default Page Style;}}
\formshade\paperh15840\paperw12240\margl1440\margr1440\margt1134\margb1134\sectd\sbknone\pgndec\sftnnar\saftnnrlc\sectunlocked1\pgwsxn12240\pghsxn15840\marglsxn1440\margrsxn1440\margtsxn1417\headery1134\margbsxn1417\footery1134{\header\pard\plain \s21\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20\ql\tqc\tx4819\tqr\tx9638\noline\ltrpar{\loch
Vandrel demo catalogue}
\par }{\footer\pard\plain \s22\hich\af5\loch\tqc\tx4819\tqr\tx9638\noline\f5\fs20\ql\tqc\tx4819\tqr\tx9638\noline\ltrpar{\loch
Purchasing}
\par }\ftnbj\ftnstart1\ftnrstcont\ftnnar\aenddoc\aftnrstcont\aftnstart1\aftnnrlc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\ql\ltrpar{\loch\cf9\b\loch
PO_LINES_ALL: Purchase order lines}
\par \pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\ql\ltrpar{\loch
What is bought on a purchase order: description, unit, price and quantity. One row per line; its shipments are in PO_LINE_LOCATIONS_ALL.}{\loch\v\loch
 Reviewed for the demo.}
\par \trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx1984\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx3401\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx8504\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Line type}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Matching}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Meaning}\cell\row\pard\trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx1984\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx3401\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx8504\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Goods}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Quantity}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Items bought by quantity at a unit price}\cell\row\pard\trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx1984\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx3401\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx8504\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Services}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Amount}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Work billed by amount}\cell\row\pard\trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx1984\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx3401\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl28\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt28\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb28\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr28\cellx8504\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Outside processing}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
Quantity}\cell\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\intbl\ql\ltrpar{\loch
A manufacturing step done by a supplier}\cell\row\pard\pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\ql\sb113\sa0\ltrpar{\loch
More on line types: https://docs.example.com/po/line-types.}
\par \pard\plain \s0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af5\loch\nowidctlpar\hyphpar0\ltrpar\f5\fs20\cf0\lang1033\kerning1\dbch\af6\langfe2052\ql\ltrpar{\loch
Key: PO_LINE_ID}
\par }');

UPDATE KRV_TABLE_SUMMARIES
SET TABLE_SUMMARY = (SELECT R.TABLE_SUMMARY FROM RICH_SUMMARIES R JOIN KRV_TABLES T ON T.TABLE_NAME = R.TABLE_NAME
                     WHERE T.TABLE_ID = KRV_TABLE_SUMMARIES.TABLE_ID AND T.APPLICATION_ID = KRV_TABLE_SUMMARIES.APPLICATION_ID)
WHERE EXISTS (SELECT 1 FROM RICH_SUMMARIES R JOIN KRV_TABLES T ON T.TABLE_NAME = R.TABLE_NAME
              WHERE T.TABLE_ID = KRV_TABLE_SUMMARIES.TABLE_ID AND T.APPLICATION_ID = KRV_TABLE_SUMMARIES.APPLICATION_ID);

UPDATE KRV_TABLES
SET TABLE_SUMMARY = (SELECT R.TABLE_SUMMARY FROM RICH_SUMMARIES R WHERE R.TABLE_NAME = KRV_TABLES.TABLE_NAME)
WHERE TABLE_NAME IN (SELECT TABLE_NAME FROM RICH_SUMMARIES);
