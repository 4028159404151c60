-- The columns of the discount rules that the calculators read: whose rule it
-- is (kontrahtyp 1 a contractor, 101 a customer group, 0 everybody), the
-- fixed and the turnover-dependent part with its steps and cap, and the
-- promotion period. Values in hundredths unless the column says otherwise;
-- obrotystart and obrotydelta are turnover as entered.
alter table rabaty add column if not exists kontrahtyp integer default 1;
alter table rabaty add column if not exists sumowacrabaty integer default 0;
alter table rabaty add column if not exists rabatstalyon integer default 1;
alter table rabaty add column if not exists rabatzmiennyon integer default 0;
alter table rabaty add column if not exists rabatzmiennyprocentowy integer default 1;
alter table rabaty add column if not exists rabatzmiennywartosc integer default 0;
alter table rabaty add column if not exists rabatwartoscmax numeric(14,4) default 0;
alter table rabaty add column if not exists obrotyiloscon integer default 0;
alter table rabaty add column if not exists obrotystart numeric(14,4) default 0;
alter table rabaty add column if not exists obrotydelta numeric(14,4) default 0;
alter table rabaty add column if not exists obrotyokres integer default 0;
alter table rabaty add column if not exists dataod timestamp;
alter table rabaty add column if not exists datado timestamp;
alter table rabaty add column if not exists dni integer;
alter table rabaty add column if not exists godzod timestamp;
alter table rabaty add column if not exists godzdo timestamp;
alter table rabaty add column if not exists centralaid integer default 0;
create index if not exists idx_rabaty_ktkidtyppt on rabaty (kontrahtyp, kontrahid, typ, poztowid);
