-- The till transaction's number on the day's transactions, which the
-- wholesale customer's sales file names a cash or card sale by.
alter table transakcje add column if not exists nrtranssprz integer;
