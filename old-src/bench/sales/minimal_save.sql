-- The least SQL of saving one delivery note (WZ) of 20 lines, each line
-- drawing 0.5 from each of two lots: the rows bench_sales_save's documents
-- leave, written by hand in one round trip (the statements are joined by
-- "\;", so pgbench sends them as one query). 145 rows: two counters, the
-- header with its totals, the sale-transaction header, 20 sale lines, 20
-- positions, 40 lot draws, 40 lots, 20 goods and the payment row.
--
--   pgbench -n -c 1 -T 20 -f minimal_save.sql <database of bench_sales_save>
--
-- The goods are 20 consecutive items of the bench's 1,000; their lots are
-- (goods - 1) * 3 + 1 and + 2.
--
-- The header is read back by its key as a sub-select: compared with
-- currval() itself, which is volatile, the planner scans every header, and
-- the script slows down as the documents pile up.
\set g random(0, 49) * 20 + 1
begin \;
update doknrgnr set dokbasenr = dokbasenr + 1 where doktyp in (3, 14) and doksubtyp = 0 and stan = 0 \;
insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, platnikid, kontrahtp, kontrahjst,
                          platniktp, platnikjst, ksef, uzytkownikid, dotyczytypdok, dotyczydokid, resztadozaplaty,
                          standokumentu, standokumentu2, idkierowca, idauto, kontoid, razemwartosc, razemvat,
                          razemrabat, odsetkiwartosc, datasprzedazy, dodid, licznikkm, nrtransakcji, kasaid,
                          walutaon, splitpayment)
select 0, 3, d.dokbasenr || '/0000/26', localtimestamp, 5, 'Odbiorca', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
       4000, 748, 0, 0, localtimestamp, 0, 0, t.dokbasenr, 0, 0, 0
  from doknrgnr d, doknrgnr t
 where d.doktyp = 3 and d.doksubtyp = 0 and d.stan = 0 and t.doktyp = 14 and t.doksubtyp = 0 and t.stan = 0 \;
insert into nagltr (nagltrid, terminalnr, kontrahid, platnikid, autoid, fisk, wydbonkwota, reszta)
values (0, 1, 5, 0, 0, 0, 0, 0) \;
with tr as (
  insert into poztrsprz (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, vatsymbol, uzytkownikid,
                         jedsprzedid, ilosc, cenajedn, dokwtornyid, rabattyp, rabatwartosc, kasaid)
  select nextval('seq_poztrsprz'), n.nrtransakcji, t, n.data, 3, 0, 2300, 1, 1, 1, 1, 200, 0, 0, 0, 0
    from generate_series(:g, :g + 19) t, nagldokrozch n
   where n.id = (select currval('seq_nagldokrozch'))
  returning id, poztowid),
p as (
  insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol,
                           cenajed, rabatproc, rabatwartosc, jedsprzedid, dodid, lp, kwota, cenajednprzedrabatem,
                           nagltrid, premiowany, uzytkownikid, cenabazowa, kompletid, rabatreczny, cenadystr,
                           odchylenie, odchylenieproc, cenakart)
  select nextval('seq_pozdokrozch'), tr.id, currval('seq_nagldokrozch'), tr.poztowid, g.nazwa, 1, 2300, 1, 200, 0,
         0, g.jednsprzedid, 0, tr.poztowid - :g + 1, 200, 200, currval('seq_nagltr'), 0, 0, 0, 0, 0, 0, 0, 0, 2
    from tr join poztow g on g.id = tr.poztowid)
insert into poztrpozmag (id, ilosc, pozmagid, poztrid)
select nextval('seq_poztrpozmag'), 0.5, (tr.poztowid - 1) * 3 + k, tr.id from tr, generate_series(1, 2) k \;
update pozmag set ilosc = ilosc - 0.5
 where id = any(array(select (t - 1) * 3 + k from generate_series(:g, :g + 19) t, generate_series(1, 2) k)) \;
update poztow set ostatniasprzedaz = localtimestamp, stanaktglob = stanaktglob - 1, stanaktmagsp = stanaktmagsp - 1,
                  cenasprzedazy = 200, pozmagid = (id - 1) * 3 + 2
 where id between :g and :g + 19 \;
insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat)
values (0, currval('seq_nagldokrozch'), 18, 1, 0, 40, 7.48) \;
commit
