-- What the start's alteration pass gives a database made before it, so that a
-- new database has it from the start and the pass finds nothing left to do.
-- Every statement can run again on a database that has all or part of it.

-- The bar's order positions, one row a piece for a count of pieces.
create or replace function barpozzam_insertszt(pzamid numeric, ppoztowid numeric, pcechaopis1 numeric,
                                               pcechaopis2 numeric, pilosc double precision)
returns numeric language plpgsql as $$
declare
  t record;
  wkuchni integer;
  perrow numeric;
  lastid numeric := 0;
  i integer;
begin
  select * into t from poztow where id = ppoztowid;
  if not found then
    return -1;
  end if;
  wkuchni := case when t.dokuchni = 1 then 1 else 0 end;
  perrow := case when t.nawage = 1 then 0 else 1 end;
  if pilosc = trunc(pilosc) then
    for i in 1 .. pilosc::integer loop
      insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena,
                             wkuchni, nawage)
      values (0, 0, 1, pzamid, ppoztowid, t.nazwa, pcechaopis1, pcechaopis2, perrow,
              t.cenasprzedazy::numeric / 100, wkuchni, t.nawage)
      returning id into lastid;
    end loop;
  else
    insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena,
                           wkuchni, nawage)
    values (0, 0, 1, pzamid, ppoztowid, t.nazwa, pcechaopis1, pcechaopis2, pilosc::numeric,
            t.cenasprzedazy::numeric / 100, wkuchni, t.nawage)
    returning id into lastid;
  end if;
  perform barzam_obliczkwote(pzamid);
  return lastid;
end $$;

-- A discount coupon of the given code and amount; answers its key.
create or replace function dodajkuponrabatowy(akod varchar, akwota numeric)
returns numeric language plpgsql as $$
declare
  newid numeric;
begin
  insert into kuponyrabatowe (kuponyrabatoweid, kod, datadodania, kwota, dowykorzystania)
  values (0, akod, localtimestamp, akwota, akwota)
  returning kuponyrabatoweid into newid;
  return newid;
end $$;

alter table if exists analitykapoztow add column if not exists cenazakupnetto numeric(14,4) default 0;
alter table if exists analitykapoztow add column if not exists cenasprzbrutto numeric(14,4) default 0;
alter table if exists analitykapoztow add column if not exists vatprocent numeric(10,4) default 0;
alter table if exists analitykapoztow add column if not exists marza numeric(10,4) default 0;
alter table if exists remstanpoliczony add column if not exists strefa varchar(100);
alter table if exists remplikpoz add column if not exists ean varchar(20);
alter table if exists paytermtrdcc alter column text1 type varchar(350), alter column text2 type varchar(350),
  alter column markuptext type varchar(350), alter column markupinfo type varchar(350);

-- The accounting system's journal: its entry numbers, settlement, journals and
-- external ids; line amounts to four places.
alter table if exists journalentry add column if not exists sapjdtnum integer;
alter table if exists journalentry add column if not exists settledupdate timestamp(0);
alter table if exists journalentry add column if not exists auxiliaryjournal varchar(200);
alter table if exists journalentry add column if not exists sapdoctype varchar(200);
alter table if exists journalentry add column if not exists externalid varchar(36);
alter table if exists journalentryline add column if not exists nip varchar(50);
alter table if exists journalentryline alter column debit type numeric(14,4), alter column credit type numeric(14,4);
create index if not exists je_dociddocentrytype on journalentry (docid, doctype, entrytype);

-- The cash-payment documents sent to the accounting system.
create table if not exists journalentryfp (id integer primary key not null, docid integer, doctype integer,
  sapjdtnum integer, exportdate timestamp(0));
create sequence if not exists seq_journalentryfp start with 1 increment by 1 no minvalue
  maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_journalentryfp_bins before insert on journalentryfp
  for each row execute function vask_fill_key('seq_journalentryfp');
create index if not exists idx_jefp_docid on journalentryfp (docid);

-- The settings the pass writes, each only where it is missing: a value the
-- station changed stays. The pass's own counter lives under VELOX.
insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype)
select 0, 1000, 0, 'K', 'VELOX', 'N'
 where not exists (select 1 from rejestr e where e.parentkeyid = 0 and e.keytype = 'K' and upper(e.name) = 'VELOX');

do $$
declare
  s record;
  parent integer;
  node integer;
  part text;
begin
  for s in select * from (values
      ('DoCentrali', 'StacjaID', 'I', '0'),
      ('DoCentrali', 'CentralaURL', 'S', ''),
      ('VaskConnect', 'CallbackUrl', 'S', ''),
      ('VeloxWebService\Discount', 'DiscountUrl', 'S', ''),
      ('VeloxWebService\Discount', 'DiscountListenerPort', 'I', '0'),
      ('WendrakLoyalty', 'ApiKey', 'S', ''),
      ('VeloxWebService\DServ', 'DServActive', 'L', '0'),
      ('VeloxWebService\DServ', 'DServUrl', 'S', '127.0.0.1'),
      ('VeloxWebService\DServ', 'DServListenerPort', 'I', '9002'),
      ('BO', 'LicznikKM', 'L', '0'),
      ('VeloxWebService\MAILAPI', 'MailApiURL', 'S', ''),
      ('VeloxWebService\MAILAPI', 'MailApiKey', 'S', ''),
      ('BROVINEX', 'LastSentTankArchId', 'I', '0'),
      ('BROVINEX', 'LastPZId', 'I', '0'),
      ('BROVINEX', 'NotificationEmailAddress', 'S', ''),
      ('BROVINEX', 'TankArchJob', 'L', '0'),
      ('BROVINEX', 'PZJob', 'L', '0'),
      ('Ajent', 'Nazwa', 'S', ''),
      -- The country codes a contractor's card offers, "code;name" a line.
      ('Kontrahenci', 'KodyKrajow', 'S', replace($kody$AF;Afganistan|AL;Albania|DZ;Algieria|AD;Andora|AO;Angola|AG;Antigua i Barbuda|SA;Arabia Saudyjska|AR;Argentyna|AM;Armenia|AU;Australia|AT;Austria|AZ;Azerbejdżan|BS;Bahamy|BH;Bahrajn|BD;Bangladesz|BB;Barbados|BE;Belgia|BZ;Belize|BJ;Benin|BT;Bhutan|BY;Białoruś|BO;Boliwia|BA;Bośnia i Hercegowina|BW;Botswana|BR;Brazylia|BN;Brunei|BG;Bułgaria|BF;Burkina Faso|BI;Burundi|CL;Chile|CN;Chiny|HR;Chorwacja|CY;Cypr|TD;Czad|ME;Czarnogóra|CZ;Czechy|DK;Dania|CD;Demokratyczna Republika Konga|DM;Dominika|DO;Dominikana|DJ;Dżibuti|EG;Egipt|EC;Ekwador|ER;Erytrea|EE;Estonia|SZ;Eswatini|ET;Etiopia|FJ;Fidżi|PH;Filipiny|FI;Finlandia|FR;Francja|GA;Gabon|GM;Gambia|GH;Ghana|GR;Grecja|GD;Grenada|GE;Gruzja|GY;Gujana|GT;Gwatemala|GN;Gwinea|GW;Gwinea Bissau|GQ;Gwinea Równikowa|HT;Haiti|ES;Hiszpania|NL;Holandia|HN;Honduras|IN;Indie|ID;Indonezja|IQ;Irak|IR;Iran|IE;Irlandia|IS;Islandia|IL;Izrael|JM;Jamajka|JP;Japonia|YE;Jemen|JO;Jordania|KH;Kambodża|CM;Kamerun|CA;Kanada|QA;Katar|KZ;Kazachstan|KE;Kenia|KG;Kirgistan|CO;Kolumbia|KM;Komory|CG;Kongo|KR;Korea Południowa|KP;Korea Północna|CR;Kostaryka|CU;Kuba|KW;Kuwejt|LA;Laos|LS;Lesotho|LB;Liban|LR;Liberia|LY;Libia|LI;Liechtenstein|LT;Litwa|LU;Luksemburg|LV;Łotwa|MK;Macedonia Północna|MG;Madagaskar|MW;Malawi|MV;Malediwy|MY;Malezja|ML;Mali|MT;Malta|MA;Maroko|MR;Mauretania|MU;Mauritius|MX;Meksyk|FM;Mikronezja|MM;Mjanma|MD;Mołdawia|MC;Monako|MN;Mongolia|MZ;Mozambik|NA;Namibia|NP;Nepal|DE;Niemcy|NE;Niger|NG;Nigeria|NI;Nikaragua|NO;Norwegia|NZ;Nowa Zelandia|OM;Oman|PK;Pakistan|PA;Panama|PG;Papua-Nowa Gwinea|PY;Paragwaj|PE;Peru|PL;Polska|PT;Portugalia|ZA;Republika Południowej Afryki|CF;Republika Środkowoafrykańska|CV;Republika Zielonego Przylądka|RU;Rosja|RO;Rumunia|RW;Rwanda|SV;Salwador|WS;Samoa|SM;San Marino|SN;Senegal|RS;Serbia|SC;Seszele|SL;Sierra Leone|SG;Singapur|SK;Słowacja|SI;Słowenia|SO;Somalia|LK;Sri Lanka|US;Stany Zjednoczone|SD;Sudan|SS;Sudan Południowy|SR;Surinam|SY;Syria|CH;Szwajcaria|SE;Szwecja|TJ;Tadżykistan|TH;Tajlandia|TW;Tajwan|TZ;Tanzania|TL;Timor Wschodni|TG;Togo|TO;Tonga|TT;Trynidad i Tobago|TN;Tunezja|TR;Turcja|TM;Turkmenistan|UG;Uganda|UA;Ukraina|UY;Urugwaj|UZ;Uzbekistan|VU;Vanuatu|VA;Watykan|VE;Wenezuela|HU;Węgry|GB;Wielka Brytania|VN;Wietnam|IT;Włochy|CI;Wybrzeże Kości Słoniowej|SB;Wyspy Salomona|ST;Wyspy Świętego Tomasza i Książęca|ZM;Zambia|ZW;Zimbabwe|AE;Zjednoczone Emiraty Arabskie|XX:Inne$kody$, '|', E'\r\n')),
      ('WendrakLoyalty', 'LoyaltyCardForm', 'L', '0'),
      ('Dokumenty\Wydruki', 'EtykietyCena30dni', 'L', '0'),
      ('Dokumenty', 'KWBlokadaUjemnegoSalda', 'L', '0'),
      ('Sprzedaz', 'RaportyKasoweFastReport', 'L', '0'),
      ('Dokumenty', 'PNZerowaCenaZakupu', 'L', '1'),
      ('Dokumenty', 'BlokujZbiorniki', 'L', '0'),
      ('DServ', 'WendrakSondy', 'L', '0'),
      ('Dokumenty\KWKP', 'KPKWDrukujAjenta', 'S', ''),
      ('KSEF', 'ExportStartDate', 'D', '2026-02-01 00:00:00'),
      ('KSEF', 'KSEFExportOn', 'L', '0'),
      ('KSEF', 'KSEFExportShiftMinutes', 'I', '60'),
      ('KSEF', 'KSEFUrl', 'S', 'https://ksefhub.vask.pl/api'),
      ('KSEF', 'SellerName', 'S', ''),
      ('KSEF', 'SellerNIP', 'S', ''),
      ('KSEF', 'SellerAddress1', 'S', ''),
      ('KSEF', 'SellerAddress2', 'S', ''),
      ('KSEF', 'BankAccount', 'S', ''),
      ('KSEF', 'BDO', 'S', ''),
      ('KSEF', 'Regon', 'S', ''),
      ('KSEF', 'OnOff', 'L', '0'),
      ('KSEF', 'VeloxKSEFHubEnabled', 'L', '1'),
      ('AutoAktualizacja', 'AutoUpdateUruchom', 'L', '0'),
      ('AutoAktualizacja', 'AutoUpdatePath', 'S', 'C:\Vask\ap')
    ) as v (path, name, kind, val) loop
    select id into parent from rejestr where parentkeyid = 0 and keytype = 'K' and upper(name) = 'GLOBAL';
    foreach part in array string_to_array(s.path, '\') loop
      node := null;
      select id into node from rejestr where parentkeyid = parent and keytype = 'K' and upper(name) = upper(part);
      if node is null then
        insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype)
        values (0, 1000, parent, 'K', part, 'N') returning id into node;
      end if;
      parent := node;
    end loop;
    if not exists (select 1 from rejestr where parentkeyid = parent and keytype = 'V' and upper(name) = upper(s.name)) then
      insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype, datai, dataf, datad, datas, datal)
      values (0, 1000, parent, 'V', s.name, s.kind,
              case when s.kind = 'I' then s.val::bigint else 0 end, 0,
              case when s.kind = 'D' then s.val::timestamp else timestamp '1899-12-30 00:00:00' end,
              case when s.kind = 'S' then nullif(s.val, '') end,
              case when s.kind = 'L' then s.val::smallint else 0 end);
    end if;
  end loop;
end $$;
