-- The bar stock snapshot, and the marker of correction lines whose raised
-- quantity was already taken off stock (they leave no other trace).
create table if not exists barnaglstany (
  id integer primary key,
  data timestamp
);
create sequence if not exists seq_barnaglstany;
create table if not exists barpozstany (
  id integer primary key,
  naglid integer not null references barnaglstany (id) on delete cascade,
  poztowid integer,
  pozmagid integer,
  iloscjs numeric(14,4),
  cenazjs numeric(14,4),
  iloscjz numeric(14,4),
  cenazjz numeric(14,4)
);
create index if not exists idx_barpozstany_nagl on barpozstany (naglid);
create sequence if not exists seq_barpozstany;
create table if not exists barrozchkorekty (
  pozdokrozchid integer primary key,
  data timestamp
);

do $$
declare
  t record;
begin
  for t in select * from (values ('barnaglstany', 'trig_barnaglstany_bins', 'seq_barnaglstany', 'id'),
                                 ('barpozstany', 'trig_barpozstany_bins', 'seq_barpozstany', 'id'))
                         as v(tab, trg, seq, keycol) loop
    if not exists (select 1 from pg_trigger where tgname = t.trg) then
      execute format('create trigger %I before insert on %I for each row execute function vask_fill_key_guarded(%L, %L)',
                     t.trg, t.tab, t.seq, t.keycol);
    end if;
  end loop;
end $$;

-- A dated header and one row per raw-material lot and per goods lot (not
-- fuel, not a service) still in stock: quantity and purchase price per issue
-- (sale) unit and per purchase unit, from the lot's receipt line.
create or replace function zapiszbarstany() returns void
language plpgsql as $$
declare
  nid integer;
begin
  insert into barnaglstany (id, data) values (0, localtimestamp(0)) returning id into nid;

  insert into barpozstany (id, naglid, poztowid, pozmagid, iloscjs, cenazjs, iloscjz, cenazjz)
  select 0, nid, s.poztowid, s.pozmagsid, s.ilosc,
         coalesce(round(d.cenazak * d.ilosc / nullif(d.iloscsprz, 0), 4), s.cenazak, 0),
         coalesce(round(s.ilosc * d.ilosc / nullif(d.iloscsprz, 0), 4), s.ilosc),
         coalesce(d.cenazak, s.cenazak, 0)
    from pozmags s
    left join pozdokprzychs d on d.pozdokprzychsid = s.pozdokprzychsid
   where s.ilosc > 0
   order by s.pozmagsid;

  insert into barpozstany (id, naglid, poztowid, pozmagid, iloscjs, cenazjs, iloscjz, cenazjz)
  select 0, nid, m.poztowid, m.id, m.ilosc,
         coalesce(round(d.cenajed / 100.0 * d.ilosc / nullif(d.iloscsprz, 0), 4), 0),
         coalesce(round(m.ilosc * d.ilosc / nullif(d.iloscsprz, 0), 4), m.ilosc),
         coalesce(round(d.cenajed / 100.0, 4), 0)
    from pozmag m
    join poztow g on g.id = m.poztowid and coalesce(g.typpoztow, 0) not in (1, 8)
    left join pozdokprzych d on d.id = m.pozdokprzychid
   where m.ilosc > 0
   order by m.id;
end $$;
