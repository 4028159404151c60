-- Change times of sales documents and discounts, head-office keys of the terminal goods.
alter table if exists nagldokrozch add column if not exists datamod timestamp;
create index if not exists idx_ndr_datamod on nagldokrozch (datamod);
alter table if exists rabaty add column if not exists localmod integer default 0;
alter table if exists rabaty add column if not exists datamod timestamp;
alter table if exists rabaty add column if not exists rabatod numeric(10,4) default 0;
alter table if exists rabaty add column if not exists rabatodtyp integer default 0;
alter table if exists uta_grpoztow add column if not exists centralaid numeric(38) default 0;
alter table if exists uta_poztow add column if not exists centralaid numeric(38) default 0;
