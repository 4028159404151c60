-- Functions of the bar: order numbers, orders and their lines, the edit lock
-- of an order and the kitchen state. The bar program calls them in a
-- transaction of its own and commits after each call; a refused lock or a
-- failed change answers its error value and leaves nothing behind.

-- The next order number of the day, as text: 1 for the first order of a day.
-- '-1' while another session holds the counter, or on any other error.
create or replace function generujbarnrzam() returns varchar
language plpgsql as $$
declare
  nr integer;
  r record;
begin
  begin
    if not exists (select 1 from doknrgnr where doktyp = 43 and doksubtyp = 0) then
      insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, doknr, stan) values (0, 0, 43, 0, null, 0);
    end if;
    select id, dokbasenr into r from doknrgnr where doktyp = 43 and doksubtyp = 0
     order by id limit 1 for update nowait;
    if exists (select 1 from barzam where data >= current_date) then
      nr := coalesce(r.dokbasenr, 0) + 1;
    else
      nr := 1;
    end if;
    update doknrgnr set dokbasenr = nr where id = r.id;
    return nr::varchar;
  exception when others then
    return '-1';
  end;
end $$;

-- The amount of an order: the active lines with a positive quantity; -1 when
-- there is no such order.
create or replace function barzam_obliczkwote(pzamid numeric) returns numeric
language plpgsql as $$
declare
  kwota numeric;
begin
  if not exists (select 1 from barzam where zamid = pzamid) then
    return -1;
  end if;
  select coalesce(sum(ilosc * cena), 0) into kwota from barpozzam
   where zamid = pzamid and aktywna = 1 and ilosc > 0;
  update barzam set kwotazam = kwota where zamid = pzamid;
  return kwota;
end $$;

-- Adds goods to an order: goods sold by weight or going to the kitchen get a
-- line per piece of a whole quantity (a broken quantity is one line); other
-- goods join an active line of the same goods. Answers the last line's ID,
-- -1 when the goods do not exist.
create or replace function barpozzam_insert(pzamid numeric, ppoztowid numeric, pcechaopis1 numeric,
                                            pcechaopis2 numeric, pilosc double precision) returns numeric
language plpgsql as $$
declare
  t record;
  wkuchni integer;
  naraz numeric;
  ostatni numeric;
  vilosc numeric := pilosc::numeric;
begin
  select * into t from poztow where id = ppoztowid;
  if not found then
    return -1;
  end if;
  wkuchni := case when t.dokuchni = 1 then 1 else 0 end;
  naraz := case when coalesce(t.nawage, 0) = 0 and t.dokuchni = 1 then 1 else 0 end;
  if (t.nawage = 1 or t.dokuchni = 1) and vilosc = trunc(vilosc) then
    for i in 1 .. vilosc::integer loop
      insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena, wkuchni, nawage)
      values (0, 0, 1, pzamid, ppoztowid, left(t.nazwa, 60), pcechaopis1, pcechaopis2, naraz, t.cenasprzedazy / 100.0,
              wkuchni, t.nawage)
      returning id into ostatni;
    end loop;
  elsif t.nawage = 1 or t.dokuchni = 1 then
    insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena, wkuchni, nawage)
    values (0, 0, 1, pzamid, ppoztowid, left(t.nazwa, 60), pcechaopis1, pcechaopis2, vilosc, t.cenasprzedazy / 100.0,
            wkuchni, t.nawage)
    returning id into ostatni;
  else
    select id into ostatni from barpozzam where zamid = pzamid and poztowid = ppoztowid and aktywna = 1
     order by id limit 1;
    if found then
      update barpozzam set ilosc = barpozzam.ilosc + vilosc where id = ostatni;
    else
      insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena, wkuchni, nawage)
      values (0, 0, 1, pzamid, ppoztowid, left(t.nazwa, 60), pcechaopis1, pcechaopis2, vilosc, t.cenasprzedazy / 100.0,
              wkuchni, t.nawage)
      returning id into ostatni;
    end if;
  end if;
  perform barzam_obliczkwote(pzamid);
  return ostatni;
end $$;

-- Deletes a line: it is marked inactive and the later lines of its order move up.
create or replace function barpozzam_delete(poz_id numeric, pzamid numeric) returns void
language plpgsql as $$
declare
  r record;
begin
  select zamid, lp into r from barpozzam where id = poz_id;
  update barpozzam set aktywna = 0 where id = poz_id;
  if r.zamid is not null then
    update barpozzam set lp = lp - 1 where zamid = r.zamid and aktywna = 1 and lp > r.lp;
  end if;
  if pzamid > 0 then
    perform barzam_obliczkwote(pzamid);
  end if;
end $$;

create or replace function barpozzam_deletef(poz_id numeric, pzamid numeric) returns numeric
language plpgsql as $$
begin
  perform barpozzam_delete(poz_id, pzamid);
  return 1;
end $$;

-- A new empty order; 0 when no number could be had after two retries.
create or replace function barzam_insertempty(pstanowiskoid numeric, puzytkownikid numeric) returns numeric
language plpgsql as $$
declare
  nr varchar := generujbarnrzam();
  proba integer := 0;
  nid numeric;
  chwila timestamp;
begin
  while nr::integer < 0 and proba < 2 loop
    for i in 1 .. 5000 loop
      chwila := clock_timestamp();
    end loop;
    nr := generujbarnrzam();
    proba := proba + 1;
  end loop;
  if nr::integer < 0 then
    return 0;
  end if;
  insert into barzam (zamid, nrzam, stolikopis, status, kwotazam, kontrahid, nrtranssprz, stanowiskoid, uzytkownikid,
                      edycjastid)
  values (0, nr, null, 0, 0, 0, 0, pstanowiskoid, puzytkownikid, 0) returning zamid into nid;
  return nid;
end $$;

create or replace function barzam_zmienstatus(pzamid numeric, pstatus numeric) returns numeric
language plpgsql as $$
begin
  update barzam set status = pstatus where zamid = pzamid;
  return pzamid;
end $$;

create or replace function barzam_zmienstatusf(pzamid numeric, pstatus numeric) returns numeric
language sql as $$ select barzam_zmienstatus(pzamid, pstatus) $$;

create or replace function barzam_ustawnrtrans(pzamid numeric, pnrtranssprz numeric) returns numeric
language plpgsql as $$
begin
  update barzam set nrtranssprz = pnrtranssprz where zamid = pzamid;
  return pzamid;
end $$;

-- 1 when an active line is still to go to the kitchen, else 2 when one was sent, else 0.
create or replace function barzam_getstatusdokuchni(pzamid numeric) returns numeric
language sql stable as $$
  select case when exists (select 1 from barpozzam where zamid = pzamid and aktywna = 1 and wkuchni = 1) then 1
              when exists (select 1 from barpozzam where zamid = pzamid and aktywna = 1 and wkuchni = 2) then 2
              else 0 end
$$;

-- Edit lock of an order. With pustaw 1 the workstation takes a free order:
-- 0 when the order is now its own, -1 when another workstation holds it.
-- Otherwise the workstation gives its order back: 0. Any error: -3.
create or replace function barzam_ustawiamedycje(pzamid numeric, pstanowiskoid numeric, pustaw numeric) returns numeric
language plpgsql as $$
declare
  st numeric;
begin
  begin
    select coalesce(edycjastid, 0) into strict st from barzam where zamid = pzamid for update;
    if pustaw = 1 then
      if st = 0 then
        update barzam set edycjastid = pstanowiskoid where zamid = pzamid;
        st := pstanowiskoid;
      end if;
      return case when st = pstanowiskoid then 0 else -1 end;
    end if;
    if st = pstanowiskoid then
      update barzam set edycjastid = 0 where zamid = pzamid;
    end if;
    return 0;
  exception when others then
    return -3;
  end;
end $$;

create or replace function barzam_odblokujalledytzam(pstanowiskoid numeric) returns void
language plpgsql as $$
begin
  update barzam set status = 0, edycjastid = 0 where edycjastid = pstanowiskoid and status = 1;
end $$;

create or replace function barzam_odblokujalledytzamf(pstanowiskoid numeric) returns numeric
language plpgsql as $$
begin
  update barzam set status = 0 where edycjastid = pstanowiskoid and status = 1;
  update barzam set edycjastid = 0 where edycjastid = pstanowiskoid and status = 0;
  return 1;
end $$;

create or replace function barzam_odblokujedytowanezam(stanowiskoid numeric) returns void
language plpgsql as $$
begin
  update barzam set edycjastid = 0 where edycjastid = barzam_odblokujedytowanezam.stanowiskoid;
end $$;

create or replace function barpozzam_zmienilosc(pzamid numeric, ppozzamid numeric, pilosc numeric) returns numeric
language plpgsql as $$
begin
  if not exists (select 1 from barzam where zamid = pzamid) then
    return -1;
  end if;
  update barpozzam set ilosc = pilosc where id = ppozzamid;
  perform barzam_obliczkwote(pzamid);
  return ppozzamid;
end $$;

create or replace function barzam_edycjastolikopis(pzamid numeric, pstolikopis varchar) returns void
language plpgsql as $$
begin
  update barzam set stolikopis = nullif(pstolikopis, '') where zamid = pzamid;
end $$;

create or replace function barzam_edycjastolikopisf(pzamid numeric, pstolikopis varchar) returns numeric
language plpgsql as $$
begin
  perform barzam_edycjastolikopis(pzamid, pstolikopis);
  return 1;
end $$;

create or replace function barpozzam_zamien_lp(ppozzamid_z numeric, ppozzamid_na numeric) returns numeric
language plpgsql as $$
declare
  lpz numeric;
  lpna numeric;
begin
  select lp into lpz from barpozzam where id = ppozzamid_z;
  if not found then return -1; end if;
  select lp into lpna from barpozzam where id = ppozzamid_na;
  if not found then return -1; end if;
  update barpozzam set lp = lpna where id = ppozzamid_z;
  update barpozzam set lp = lpz where id = ppozzamid_na;
  return 0;
end $$;

create or replace function barpozzam_zamien_lp_updown(plp_z numeric, plp_na numeric, pzamid numeric) returns numeric
language plpgsql as $$
declare
  idz numeric;
  idna numeric;
begin
  select id into idz from barpozzam where zamid = pzamid and aktywna = 1 and lp = plp_z order by id limit 1;
  if not found then return -1; end if;
  select id into idna from barpozzam where zamid = pzamid and aktywna = 1 and lp = plp_na order by id limit 1;
  if not found then return -1; end if;
  update barpozzam set lp = plp_na where id = idz;
  update barpozzam set lp = plp_z where id = idna;
  return 0;
end $$;

create or replace function barpozzam_ustaw_wkuchni(pzamid numeric) returns numeric
language plpgsql as $$
begin
  update barpozzam set wkuchni = 2 where zamid = pzamid and wkuchni = 1;
  return 2;
end $$;

-- Puts an order on a bill (pdodajdorach 1) under the workstation's edit lock,
-- or takes it off and gives the lock back.
create or replace function barzam_zamowieniedorach(pzamid numeric, pstanowiskoid numeric, pdodajdorach numeric)
returns numeric language plpgsql as $$
declare
  wynik numeric;
begin
  if pdodajdorach = 1 then
    wynik := barzam_ustawiamedycje(pzamid, pstanowiskoid, 1);
    if wynik = 0 then
      update barzam set status = 1 where zamid = pzamid and status = 0;
    end if;
    return wynik;
  end if;
  wynik := barzam_ustawiamedycje(pzamid, pstanowiskoid, 0);
  if wynik = 0 then
    update barzam set status = 0 where zamid = pzamid and status = 1;
  end if;
  return wynik;
end $$;

create or replace function barpozzam_zmiencechy(pzamid numeric, ppozzamid numeric, pnrcechy numeric, pslownikid numeric)
returns numeric language plpgsql as $$
begin
  if pnrcechy = 1 then
    update barpozzam set cechaopis1 = pslownikid where id = ppozzamid;
  elsif pnrcechy = 2 then
    update barpozzam set cechaopis2 = pslownikid where id = ppozzamid;
  else
    return -1;
  end if;
  return 0;
end $$;

create or replace function barpozzam_zmiendodopis(pzamid numeric, ppozzamid numeric, popis varchar) returns numeric
language plpgsql as $$
begin
  update barpozzam set dodopis = nullif(popis, '') where id = ppozzamid;
  return 0;
end $$;

-- Records the printing of an order in the operations log.
create or replace function barzam_drukujzamowienie(pzamid numeric, pstanowiskoid numeric) returns numeric
language plpgsql as $$
begin
  begin
    if pzamid > 0 then
      insert into operlog (data, uzytkownik, stanowisko, nazwa_aplikacji, kategoria, gdzie, stara_wartosc,
                           nowa_wartosc, opis)
      values (localtimestamp, 'BAR', pstanowiskoid, 'BarVaskSprz', 'WYDRUK_ZAMOWIENIA', 'BAR', null, null,
              pzamid::text);
    end if;
    return pzamid;
  exception when others then
    return -1;
  end;
end $$;
