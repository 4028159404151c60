-- The stations' hourly sales: per station, hour (its start) and head-office
-- goods number, the quantity, gross sale value, net purchase value and the
-- VAT of both, in złoty.
create table if not exists matrozch (
  data timestamp not null,
  stacjaid integer not null,
  poztowid integer not null default 0,
  ilosc numeric(18,4) not null default 0,
  bruttosprz numeric(18,4) not null default 0,
  nettozak numeric(18,4) not null default 0,
  vatsprz numeric(18,4) not null default 0,
  vatzak numeric(18,4) not null default 0
);
create index if not exists idx_matrozch_stacja_data on matrozch (stacjaid, data);

-- Which station a database login belongs to. A station's login writes only
-- its own rows of matrozch and synch.
create table if not exists stacja_login (
  login name primary key,
  stacjaid integer not null
);
revoke all on stacja_login from vask_stacja;

-- The login is the caller's current_user, passed in: inside the function it
-- would be the function's owner.
create or replace function vask_stacja_loginu(l name) returns integer
language sql stable security definer set search_path = public as $$
  select stacjaid from stacja_login where login = l
$$;
revoke all on function vask_stacja_loginu(name) from public;
grant execute on function vask_stacja_loginu(name) to vask_stacja;

grant select, insert, delete on matrozch to vask_stacja;
alter table matrozch enable row level security;
drop policy if exists matrozch_stacji on matrozch;
create policy matrozch_stacji on matrozch for all to vask_stacja
  using (stacjaid = vask_stacja_loginu(current_user)) with check (stacjaid = vask_stacja_loginu(current_user));

grant select, insert, update, delete on synch to vask_stacja;
alter table synch enable row level security;
drop policy if exists synch_odczyt on synch;
create policy synch_odczyt on synch for select to vask_stacja using (true);
drop policy if exists synch_wstaw on synch;
create policy synch_wstaw on synch for insert to vask_stacja with check (stacjaid = vask_stacja_loginu(current_user));
drop policy if exists synch_zmien on synch;
create policy synch_zmien on synch for update to vask_stacja
  using (stacjaid = vask_stacja_loginu(current_user)) with check (stacjaid = vask_stacja_loginu(current_user));
drop policy if exists synch_usun on synch;
create policy synch_usun on synch for delete to vask_stacja using (stacjaid = vask_stacja_loginu(current_user));
