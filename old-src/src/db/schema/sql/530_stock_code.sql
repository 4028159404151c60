-- Stock snapshot of a D5 report, removal of a report, and taking sold goods
-- off their stock lots.

-- Raw-material stock of composite goods and the receipts it came from.
create table if not exists nagldokprzychs (
  nagldokprzychsid integer primary key,
  nrdok varchar(40),
  datawyst timestamp,
  kontrahid integer
);
create sequence if not exists seq_nagldokprzychs;
create table if not exists pozdokprzychs (
  pozdokprzychsid integer primary key,
  nagldokprzychsid integer,
  poztowid integer,
  ilosc numeric(14,4),
  cenazak numeric(14,4),
  iloscsprz numeric(14,4)
);
alter table pozdokprzychs add column if not exists jmsid integer;
alter table pozdokprzychs add column if not exists pdpsid integer;
alter table pozdokprzychs add column if not exists pdrid integer;
create index if not exists idx_pdps_pdpsid on pozdokprzychs (pdpsid);
create index if not exists idx_pdps_pdrid on pozdokprzychs (pdrid);
create sequence if not exists seq_pozdokprzychs;
create table if not exists pozmags (
  pozmagsid integer primary key,
  poztowid integer,
  pozdokprzychsid integer,
  data timestamp,
  ilosc numeric(14,4)
);
create sequence if not exists seq_pozmags;
create table if not exists pozmagsref (
  pozmagsrefid integer primary key,
  pozmagsid integer,
  pozmagid integer,
  ilosc numeric(14,4)
);
create sequence if not exists seq_pozmagsref;
-- Recipes of composite goods: quantity of each component per unit.
create table if not exists defpoztow (
  id integer primary key,
  poztowid integer,
  komponentid integer,
  ilosc numeric(14,4)
);

do $$
declare
  t record;
begin
  for t in select * from (values ('nagldokprzychs', 'trig_nagldokprzychs_bins', 'seq_nagldokprzychs', 'nagldokprzychsid'),
                                 ('pozdokprzychs', 'trig_pozdokprzychsid_bins', 'seq_pozdokprzychs', 'pozdokprzychsid'),
                                 ('pozmags', 'trig_pozmagsid_bins', 'seq_pozmags', 'pozmagsid'),
                                 ('pozmagsref', 'trig_pozmagsref_bins', 'seq_pozmagsref', 'pozmagsrefid'))
                         as v(tab, trg, seq, keycol) loop
    if not exists (select 1 from pg_trigger where tgname = t.trg) then
      execute format('create trigger %I before insert on %I for each row execute function vask_fill_key_guarded(%L, %L)',
                     t.trg, t.tab, t.seq, t.keycol);
    end if;
  end loop;
end $$;

-- Writes the stock snapshot of report vrapid: a header dated with the
-- report's end and one line per stock lot still holding goods.
create or replace function zapiszstany(vrapid numeric) returns void
language plpgsql as $$
declare
  ddata timestamp := (select datado from naglrapd5 where id = vrapid);
  nid integer;
begin
  if not exists (select 1 from naglrapd5 where id = vrapid) then
    raise exception 'zapiszstany: no report %', vrapid using errcode = 'P0002';
  end if;
  insert into nagstanmag (id, data, typrap, rapid, filename)
  values (0, ddata, 1, vrapid, 'stmagx') returning id into nid;

  insert into stany (stanyid, data, naglid, ean, ilosc, brutto, netto, zakup, vat, jednmiary,
                     nazwanastacji, pozmagid, poztowid, pozdokprzychid, ilosctr)
  select 0, ddata, nid, t.kodkresk, q.ilosc,
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100, 2),
         round(q.ilosc * coalesce(m.cenasprzedazy, 0) / 100 / (1 + coalesce(v.wartosc, 0) / 10000.0), 2),
         round(q.ilosc * coalesce(p.cenajed, 0)
               / coalesce(nullif((select z.wielkosc from miaryzal z
                                   where z.jedzakid = p.jedzakupuid and z.jedsprzedid = p.jedsprzid
                                   order by z.id limit 1), 0), 1) / 100, 2),
         case when v.symbol = 64 then -1 else v.wartosc / 100.0 end,
         j.nazwaskr, t.nazwa, m.id, m.poztowid, m.pozdokprzychid,
         (select count(*) from kodkreskowy k where k.tableid = 2 and k.recid = m.poztowid)
    from pozmag m
    join pozdokprzych p on p.id = m.pozdokprzychid
    join poztow t on t.id = m.poztowid
    left join vat v on v.id = t.vatid
    left join miary j on j.id = coalesce(m.jedsprzedid, t.jednsprzedid)
    cross join lateral (select case when t.typpoztow = 1 then m.ilosc / 100 else m.ilosc end as ilosc) q
   where m.ilosc > 0 and coalesce(m.pozmmid, 0) = 0
   order by m.id;
end $$;

-- Removes report vrapid with its rows and its stock snapshot.
create or replace function deld5(vrapid numeric) returns void
language plpgsql as $$
begin
  delete from stany where naglid in (select id from nagstanmag where rapid = vrapid);
  delete from nagstanmag where rapid = vrapid;
  delete from pozpald5 where naglid = vrapid;
  delete from sppald5 where naglid = vrapid;
  delete from dystrd5 where naglid = vrapid;
  delete from kasadokd5 where naglid = vrapid;
  delete from wzd5 where naglid = vrapid;
  delete from pozdokrapd5 where naglid = vrapid;
  delete from fpld5 where naglid = vrapid;
  delete from pozd5wal where nagld5id = vrapid;
  delete from stanpalkontrahd5 where naglid = vrapid;
  delete from kasad5 where naglid = vrapid;
  delete from naglrapd5 where id = vrapid;
end $$;

-- Takes nilosc of the goods (whole units; litres for fuels) off its stock
-- lots, oldest first, for the sale position nptrid. Fuel lots and their links
-- hold hundredths: the quantity is brought to that scale once, before the
-- walk. Answers 0 when the whole quantity was covered, else nptrid.
create or replace function zdejmijpozmag(nptrid numeric, npoztowid numeric, ntyppoztow numeric, nilosc numeric)
returns numeric language plpgsql as $$
declare
  reszta numeric := case when ntyppoztow = 1 then nilosc * 100 else nilosc end;
  lot record;
  czesc numeric;
begin
  for lot in select id, ilosc from pozmag where poztowid = npoztowid and ilosc > 0
              order by datapowstania, id for update loop
    exit when reszta <= 0;
    czesc := least(lot.ilosc, reszta);
    insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, lot.id, nptrid, czesc);
    update pozmag set ilosc = ilosc - czesc where id = lot.id;
    reszta := reszta - czesc;
  end loop;
  if reszta > 0 then
    return nptrid;
  end if;
  return 0;
end $$;

-- Composite goods: a lot of its own for the sold quantity, its components
-- taken off their raw-material lots, and a receipt position carrying the cost.
create or replace function zdejmijzlozonypozmag(nptrid numeric, npoztowid numeric, nilosc numeric, njsid numeric,
                                                ncs numeric, nvatid numeric, nvatprocent numeric,
                                                nvatsymbol numeric)
returns numeric language plpgsql as $$
declare
  nlot integer;
  komp record;
  surowiec record;
  reszta numeric;
  czesc numeric;
  koszt numeric;
  npdp integer;
begin
  insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, pozdokprzychid, ilosc,
                      jedsprzedid, cenasprzedazy, datawaznosci)
  values (0, npoztowid, localtimestamp, 1, 0, nilosc, 0, 0, njsid, ncs, null) returning id into nlot;
  insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, nlot, nptrid, nilosc);

  for komp in select komponentid, ilosc from defpoztow where poztowid = npoztowid order by id loop
    reszta := nilosc * komp.ilosc;
    for surowiec in select pozmagsid, ilosc from pozmags where poztowid = komp.komponentid and ilosc > 0
                     order by data, pozmagsid for update loop
      exit when reszta <= 0;
      czesc := least(surowiec.ilosc, reszta);
      insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values (0, surowiec.pozmagsid, nlot, czesc);
      update pozmags set ilosc = ilosc - czesc where pozmagsid = surowiec.pozmagsid;
      reszta := reszta - czesc;
    end loop;
    if reszta > 0 then
      return nptrid;
    end if;
  end loop;

  select coalesce(sum(r.ilosc * p.cenazak * p.ilosc / nullif(p.iloscsprz, 0)), 0) into koszt
    from pozmagsref r
    join pozmags s on s.pozmagsid = r.pozmagsid
    join pozdokprzychs p on p.pozdokprzychsid = s.pozdokprzychsid
   where r.pozmagid = nlot;
  insert into pozdokprzych (id, nagldokprzychid, poztowid, ean, vatsymbol, lp, vatid, ilosc, cenajed, vatprocent,
                            rabatprocentowy, rabatwartosc, jedzakupuid, jedsprzid, dodid, ilosczafakturowana,
                            cenasprzed, iloscsprz, atest, waga, gestosc, iloscewid, zakupnetto, iloscpok,
                            iloscpoksprz)
  values (0, 0, npoztowid, null, nvatsymbol, 1, nvatid, nilosc,
          case when nilosc = 0 then 0 else koszt / nilosc * 100 end, nvatprocent, 0, 0, njsid, njsid, 0, 0,
          round(ncs * 100), nilosc, null, null, null, 0, koszt, nilosc, nilosc)
  returning id into npdp;
  update pozmag set pozdokprzychid = npdp where id = nlot;
  return 0;
end $$;

-- Takes every sold position dated before ddata that has not been taken off
-- stock yet, in date order; commits nothing itself. Answers 0 when all were
-- covered, the ID of the first uncovered position, or -1 on an error; on a
-- non-zero answer everything it did is undone.
create or replace function rozchmag(ddata timestamp) returns numeric
language plpgsql as $$
declare
  s record;
  wynik numeric := 0;
begin
  begin
    for s in select * from (
               select distinct on (t.id) t.id, t.poztowid, t.ilosc, t.jedsprzedid, t.vatwartproc, t.vatsymbol,
                      t.data, g.typpoztow, g.vatid, p.cenajed
                 from poztrsprz t
                 join pozdokrozch p on p.poztransakcid = t.id
                 join poztow g on g.id = t.poztowid
                where t.data < ddata and coalesce(g.typpoztow, 0) <> 8
                  and not exists (select 1 from poztrpozmag l where l.poztrid = t.id)
                order by t.id, p.id) x
              order by x.data, x.id loop
      if s.typpoztow = 128 then
        wynik := zdejmijzlozonypozmag(s.id, s.poztowid, s.ilosc, s.jedsprzedid, coalesce(s.cenajed, 0) / 100.0,
                                      s.vatid, coalesce(s.vatwartproc, 0) / 100.0, s.vatsymbol);
      else
        wynik := zdejmijpozmag(s.id, s.poztowid, s.typpoztow,
                               case when s.typpoztow = 1 then s.ilosc / 100 else s.ilosc end);
      end if;
      exit when wynik <> 0;
    end loop;
    if wynik <> 0 then
      raise exception using errcode = 'VX001', message = wynik::text;
    end if;
  exception
    when sqlstate 'VX001' then
      return wynik;
    when others then
      return -1;
  end;
  return wynik;
end $$;
