-- The vouchers' spare column, shared with the tills and the terminal that
-- read the same table.
alter table vxlbony add column if not exists test numeric(10,2) default 0;
