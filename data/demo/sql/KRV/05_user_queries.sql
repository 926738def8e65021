-- Saved queries of the query editor, under the foundation, Purchasing and Payables;
-- each statement runs on the demo database.
INSERT INTO KRV_USER_QUERIES (NAME, DESCRIPTION, PRIVATE, SQL_TEXT, APPLICATION_ID, CREATION_DATE, LAST_UPDATE_DATE)
VALUES
    ('Active Users', 'Application users whose account has not ended', 'N',
     'Select User_Id, User_Name, Description, Start_Date
From   Fnd_User
Where  End_Date Is Null
Order  By User_Name', 0, '2001-06-11 09:14:00', '2001-06-11 09:14:00'),
    ('Responsibilities', 'Responsibilities and their applications', 'N',
     'Select R.Responsibility_Id, R.Responsibility_Key, R.Application_Id
From   Fnd_Responsibility R
Order  By R.Responsibility_Key', 0, '2001-06-11 09:20:00', '2001-07-02 16:45:00'),
    ('Suppliers', 'Suppliers with their numbers', 'N',
     'Select Vendor_Id, Segment1 Vendor_Number, Vendor_Name
From   Po_Vendors
Order  By Vendor_Name', 201, '2001-06-12 10:02:00', '2001-06-12 10:02:00'),
    ('Supplier Sites', 'Sites of every supplier', 'Y',
     'Select Vendor_Id, Vendor_Site_Id, Vendor_Site_Code
From   Po_Vendor_Sites_All
Order  By Vendor_Id, Vendor_Site_Code', 201, '2001-06-12 10:30:00', '2001-06-12 10:30:00'),
    ('Invoices', 'Supplier invoices, newest first', 'N',
     'Select Invoice_Id, Invoice_Num, Vendor_Id, Invoice_Amount, Invoice_Date
From   Ap_Invoices_All
Order  By Invoice_Date Desc', 200, '2001-06-13 14:05:00', '2001-06-13 14:05:00');
