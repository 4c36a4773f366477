/*
 * Turns the portal's HTML page of a note into the note's XML. textoPagina flattens the page into
 * one text of cells closed by a separator, lerPagina cuts that text into sections by their titles,
 * and the readers fill a TNFe by finding a label and taking what follows it, or by stepping cell
 * by cell through tables. ConverterHtmlNFe then hands the filled note to TNFeW. A value that
 * cannot be read faithfully throws ValorRecusadoPortal, which LerPaginaPortalNFe turns into a
 * refusal text. The sections must be cut in page order, since each cut consumes the text before
 * its title.
 */
#include "fiscal/nfe/NfePortalPagina.h"

#include <QRegularExpression>
#include <optional>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvFiscalUtil.h"

// A named namespace: the sources of this library are built together.
namespace kvportal {

// Labels below that contain "|&|" or start with "|" are written for a separator of that form.
// Changing the constant means changing those labels and the lengths added after them.
const QString kSep = QString::fromLatin1(kSeparadorCelulaPortal);

// Upper case of the unaccented letters, one character for one, so that positions in
// the folded text are positions in the page text.
QString dobra(const QString& s) {
  QString r(s.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i) {
    QChar c = s.at(i);
    if (c.unicode() >= 0x80) {
      // "ç" decomposes into "c" and a cedilla, and the first part is kept, so "Município" and
      // "MUNICIPIO" fold to the same text. A character without an ASCII base stays itself, which
      // keeps the length equal.
      const QString d = c.decomposition();
      if (!d.isEmpty() && d.at(0).unicode() < 0x80) c = d.at(0);
    }
    r[i] = c.toUpper();
  }
  return r;
}

// Ignores case but not accents, unlike fimRotulo: a section title must be spelled here with the
// accents the page uses.
qsizetype achaSemCaixa(const QString& texto, const QString& marca) {
  return texto.indexOf(marca, 0, Qt::CaseInsensitive);
}

// The text after the end of a label (its first occurrence, compared folded); -1 when
// the label is missing.
qsizetype fimRotulo(const QString& texto, const QString& rotulo) {
  // The label is trimmed, so "Cor " is searched as "COR": a blank at its end does not narrow the
  // match. A leading "|" does, because it ties the label to the start of a cell.
  const QString r = dobra(rotulo.trimmed());
  if (r.isEmpty()) return -1;
  const qsizetype p = dobra(texto).indexOf(r);
  return p < 0 ? -1 : p + r.size();
}

// Label and value share a cell, as in "Série1|&|", so the value is the rest of the cell after the
// label. Without a closing separator the answer is empty, which is why a text cut out of the page
// may need one added before it is read.
QString valor(const QString& texto, const QString& rotulo) {
  const qsizetype i = fimRotulo(texto, rotulo);
  if (i < 0) return {};
  const qsizetype f = texto.indexOf(kSep, i);
  if (f < 0) return {};
  return texto.mid(i, f - i).trimmed();
}

// Takes a code of known width from the start of a value: 7 characters after "Município" in
// "Município3550308 - SAO PAULO" give "3550308". The count does not stop at a separator.
QString caracteres(const QString& texto, const QString& rotulo, int n) {
  const qsizetype i = fimRotulo(texto, rotulo);
  if (i < 0) return {};
  return texto.mid(i, n).trimmed();
}

// The order of the labels matters, longer ones first: "Bairro" tried before "Bairro/Distrito"
// would find the same cell and answer "/DistritoCentro".
QString primeiroDe(const QString& texto, std::initializer_list<const char*> rotulos) {
  for (const char* r : rotulos) {
    const QString v = valor(texto, QString::fromUtf8(r));
    if (!v.trimmed().isEmpty()) return v;
  }
  return {};
}

// Drops the text up to and including the next separator.
void pulaCelula(QString& texto) {
  const qsizetype f = texto.indexOf(kSep);
  // Without a separator the text becomes empty, which is what lets the loops that step through
  // cells come to an end.
  texto = f < 0 ? QString() : texto.mid(f + kSep.size());
}

// Unlike valor, a last cell without a closing separator is still returned.
QString celula(const QString& texto) {
  const qsizetype f = texto.indexOf(kSep);
  return (f < 0 ? texto : texto.left(f)).trimmed();
}

QString digitos(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

// Letters stay, so a registration given as "ISENTO" survives, while "(11) 3333-4444" becomes
// "1133334444".
QString letrasEDigitos(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.isLetterOrNumber()) r += c;
  return r;
}

// A value of the page written as a number in another form: the reading stops,
// the page is refused.
struct ValorRecusadoPortal {
  QString Texto;
  QString Campo;  // a coded field: the page's label of the code
};

// A whole number of the page (a municipality's code, a count of volumes, a year).
// A missing value is 0; a text that is no whole number refuses the page, never
// read as 0 (a municipality shown without its code, a count "2,5").
int inteiro(const QString& s) {
  const QString t = s.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const int v = t.toInt(&ok);
  // toInt also fails on a number beyond the range of int, so an overflowing value refuses the page
  // too.
  if (!ok) throw ValorRecusadoPortal{t, {}};
  return v;
}

// A number the page writes with marks between its digits (a postcode
// "01234-567", a note number "000.001.234"): the digits are the number. A text
// with anything else in it (letters, a comma) is no such number and refuses the
// page, where its digits alone, or none, were taken.
int inteiroComMarcas(const QString& s) {
  const QString t = s.trimmed();
  static const QRegularExpression forma(QStringLiteral("^[0-9.\\-/\\s]*$"));
  if (!forma.match(t).hasMatch()) throw ValorRecusadoPortal{t, {}};
  const QString d = digitos(t);
  // Marks alone, such as "-", pass the pattern but hold no number; without this test they would go
  // on as an empty text and be read as 0. "01234-567" gives 1234567, the leading zero being lost
  // in the int.
  if (d.isEmpty() && !t.isEmpty()) throw ValorRecusadoPortal{t, {}};
  return inteiro(d);
}

// A coded field of the page: a code outside its table refuses the page, naming
// it, instead of going into the note as the table's first code; a field the
// page leaves blank keeps the table's first.
template <typename Converte>
auto codigoPortal(Converte converte, const QString& Texto, const char* Campo) {
  bool ok = false;
  // The converter's answer is returned even when it reports failure on a blank text; that is how a
  // blank field ends up with a value.
  const auto v = converte(ok, Texto);
  if (!ok && !Texto.trimmed().isEmpty()) throw ValorRecusadoPortal{Texto.trimmed(), QString::fromUtf8(Campo)};
  return v;
}

// "1.234,56": dots are thousands, the comma the decimal separator. A missing
// value, and a text that is no number at all, is 0: a label is found by its
// start, so a longer label's rest ("retido 9,00" after "Valor do ICMS ST") is
// no value of the shorter one. A text of digits and marks only that is no
// number in that form ("1.5", "12,3,4", "1.234.5") refuses the page, never read
// with its dots dropped.
double numero(const QString& s) {
  const QString t = s.trimmed();
  if (const std::optional<double> v = DecimalDoTexto(t)) return *v;
  static const QRegularExpression formaDeNumero(QStringLiteral("^[-+]?[0-9.,\\s]*[0-9][0-9.,\\s]*$"));
  if (formaDeNumero.match(t).hasMatch()) throw ValorRecusadoPortal{t, {}};
  return 0;
}

Currency valorMonetario(const QString& s) { return Currency(numero(s)); }

TDateTime dataHora(QString s) {
  // The pattern is not anchored at the end, so what follows the time is ignored: "05/03/2021
  // 10:20:30-03:00" is read as 10:20:30. A time left out gives empty groups, which toInt turns
  // into 0, so the date stands at midnight.
  static const QRegularExpression re(
      QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?"));
  const auto m = re.match(s.trimmed());
  if (!m.hasMatch()) return 0;
  const int d = m.captured(1).toInt(), me = m.captured(2).toInt(), a = m.captured(3).toInt();
  if (me < 1 || me > 12 || d < 1 || d > 31) return 0;
  try {
    return kvfiscal::CodificarDataHora(a, me, d, m.captured(4).toInt(), m.captured(5).toInt(),
                                       m.captured(6).toInt());
  } catch (...) {
    return 0;  // 31/02 and the like: not a date
  }
}

// A date given as yyyy-mm-dd; 0 when it is not one.
TDateTime dataIso(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
  const auto m = re.match(s.trimmed());
  if (!m.hasMatch()) return 0;
  const int me = m.captured(2).toInt(), d = m.captured(3).toInt();
  if (me < 1 || me > 12 || d < 1 || d > 31) return 0;
  try {
    return kvfiscal::CodificarDataHora(m.captured(1).toInt(), me, d);
  } catch (...) {
    return 0;
  }
}

// The code before " - " of a value such as "1 - Normal".
QString codigo(const QString& s) {
  const qsizetype p = s.indexOf(QLatin1String(" - "));
  return (p < 0 ? s : s.left(p)).trimmed();
}

// Street and number: the text after the last comma is the number. A street without a
// comma stays the street, its number "S/N" (no street must be lost).
void ruaENumero(const QString& v, QString& xLgr, QString& nro) {
  // The last comma is taken because a street may hold commas itself: "Av. Brasil, Bloco B, 120"
  // gives "Av. Brasil, Bloco B" and "120".
  const qsizetype p = v.lastIndexOf(QLatin1Char(','));
  if (p < 0) {
    xLgr = v.trimmed();
    nro = xLgr.isEmpty() ? QString() : QStringLiteral("S/N");
    return;
  }
  xLgr = v.left(p).trimmed();
  nro = v.mid(p + 1).trimmed();
}

// Splits at a marker (no case): the text before it, and from it on in the rest.
QString corta(QString& resto, const QString& marca) {
  // The marker stays at the start of the rest, so the next section still has its title. When the
  // marker is missing, the whole text is returned and the rest is emptied: the sections cut
  // afterwards come out empty, and their text sits in this one.
  const qsizetype p = achaSemCaixa(resto, marca);
  if (p < 0) {
    QString s = resto;
    resto.clear();
    return s;
  }
  QString s = resto.left(p);
  resto = resto.mid(p);
  return s;
}

// A missing marker gives an empty text, and callers use that as the sign that the section is
// absent.
QString desde(const QString& texto, const QString& marca, Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
  const qsizetype p = texto.indexOf(marca, 0, cs);
  return p < 0 ? QString() : texto.mid(p);
}

// A missing marker gives the whole text back, the opposite of desde: an end marker that is absent
// means the section runs to the end.
QString ate(const QString& texto, const QString& marca) {
  const qsizetype p = achaSemCaixa(texto, marca);
  return p < 0 ? texto : texto.left(p);
}

// This search respects case, and a missing marker leaves the text unchanged.
QString depoisDe(const QString& texto, const QString& marca) {
  const qsizetype p = texto.indexOf(marca);
  return p < 0 ? texto : texto.mid(p + marca.size());
}

QString U(const char* s) { return QString::fromUtf8(s); }

void lerMunicipio(const QString& t, int& cMun, QString& xMun) {
  cMun = inteiro(caracteres(t, U("Município"), 7));
  // In "3550308 - SAO PAULO" the code takes positions 0 to 6 and the dash position 8, so the name
  // is read from position 9 and trimmed. The name is limited to 60 characters.
  xMun = valor(t, U("Município")).mid(9, 60).trimmed();
}

// A page that shows no country is of Brazil (1058); a country shown without its
// code refuses the page, never taken for Brazil.
void lerPais(const QString& t, int& cPais, QString& xPais) {
  const QString codigo = caracteres(t, U("País"), 4);
  cPais = codigo.isEmpty() ? 1058 : inteiro(codigo);
  // "1058 - BRASIL" has a code of 4 digits, so its name starts at position 7.
  xPais = valor(t, U("País")).mid(7, 60).trimmed();
}

void lerLocal(const QString& t, TRetirada& l) {
  // An empty text means the page has no such section; the place then keeps its initial values.
  if (t.isEmpty()) return;
  l.CNPJCPF = digitos(primeiroDe(t, {"CNPJ / CPF", "CNPJ/CPF", "CNPJ", "CPF"}));
  ruaENumero(valor(t, U("Logradouro")), l.xLgr, l.nro);
  l.xBairro = primeiroDe(t, {"Bairro/Distrito", "Bairro / Distrito", "Bairro"});
  lerMunicipio(t, l.cMun, l.xMun);
  // The separator in the label ties "UF" to the start of a cell; alone it would also match inside
  // a word such as "MANUFATURA" in a street or district.
  l.UF = valor(t, U("|&|UF"));
}

void lerCabecalho(const QString& h, const QString& aposEmitente, TNFe& n) {
  // The key's digits are the source of several fields. Counting from 0, the model is at 20 (2
  // digits), the series at 22 (3) and the numeric code at 35 (8). Marks have to be dropped first,
  // or these positions would shift.
  const QString chave = digitos(valor(h, U("Chave de acesso")));
  n.infNFe.Id = QStringLiteral("NFe") + chave;
  n.procNFe.chNFe = chave;
  n.ide.cNF = chave.mid(35, 8).toInt();
  // A code of zeros is the note's own: marked so, the key is built with it
  // instead of a code drawn anew.
  if (n.ide.cNF == 0) n.ide.cNF = -2;
  n.ide.mod = chave.mid(20, 2).toInt();
  n.ide.serie = chave.mid(22, 3).toInt();
  // The leading bar requires a cell that starts with "Número", so the word in the middle of
  // another label is not taken.
  n.ide.nNF = inteiroComMarcas(valor(h, U("|Número")));
  n.ide.procEmi = codigoPortal(StrToProcEmi, caracteres(h, U("Processo "), 2), "Processo");
  n.ide.verProc = valor(h, U("Versão do Processo"));
  n.procNFe.verAplic = n.ide.verProc;
  n.ide.tpEmis = codigoPortal(StrToTpEmis, caracteres(h, U("Tipo de Emissão"), 1), "Tipo de Emissão");
  n.ide.dhEmi = dataHora(valor(h, U("Data de Emissão")));
  // The page writes "05/03/2021 às 10:20:30"; the word is removed because dataHora accepts just
  // blanks between date and time. One reading fills both the date and the hour field.
  const TDateTime saida = dataHora(valor(h, U("Data/Hora de Saída ou da Entrada")).replace(U(" às"), U(" ")));
  n.ide.dhSaiEnt = saida;
  n.ide.hSaiEnt = saida;
  // This field is read from the text after the header, not from h: the page shows it further down,
  // beyond the point where the header was cut.
  n.ide.tpImp = codigoPortal(StrToTpImp, caracteres(aposEmitente, U("Formato de Impressão DANFE"), 2),
                             "Formato de Impressão DANFE");
  n.ide.finNFe = codigoPortal(StrToFinNFe, caracteres(h, U("Finalidade"), 1), "Finalidade");
  n.ide.natOp = valor(h, U("Natureza da Operação"));
  n.ide.tpNF = codigoPortal(StrToTpNF, caracteres(h, U("Tipo da Operação"), 2), "Tipo da Operação");
  n.ide.indPag = codigoPortal(StrToIndpag, caracteres(h, U("Forma de Pagamento"), 2), "Forma de Pagamento");
  const QString digest = valor(h, U("Digest Value da NF-e"));
  n.Signature.DigestValue = digest;
  n.Signature.X509Certificate = digest;
  n.Signature.SignatureValue = digest;
  n.procNFe.digVal = digest;
}

void lerProtocolo(const QString& h, TNFe& n) {
  QString t = desde(h, U("Eventos da NF-e"), Qt::CaseSensitive);
  if (t.isEmpty()) return;
  // Drops the section's title and the three cells after it, which leaves t at the name of the
  // first event. Its protocol and its date are the two cells that follow.
  for (int i = 0; i < 4; ++i) pulaCelula(t);
  TProcNFe& p = n.procNFe;
  // A cancellation found after this point decides the status, even when the first event listed is
  // the authorisation.
  if (!t.contains(U("Cancelamento "))) {
    p.cStat = 100;
    p.xMotivo = celula(t).contains(U("Autorização de Uso")) ? U("Autorizado o uso da NF-e") : U("Motivo Desconhecido");
  } else {
    p.cStat = 101;
    p.xMotivo = U("Cancelamento de NF-e homologado");
    // Moves to the cancellation event, so the protocol and date read below are those of the
    // cancellation and not of the authorisation. The pulaCelula that follows drops what is left of
    // this cell, just as it drops the event's name in the other case.
    t = depoisDe(t, U("Cancelamento pelo emitente"));
  }
  pulaCelula(t);
  p.nProt = celula(t);
  pulaCelula(t);
  p.dhRecbto = dataHora(celula(t).replace(U(" às "), U(" ")));
}

void lerEmitente(const QString& e, TNFe& n) {
  n.emit.xNome = valor(e, U("Nome / Razão Social"));
  n.emit.xFant = valor(e, U("Nome Fantasia"));
  n.emit.CNPJCPF = digitos(valor(e, U("CNPJ")));
  TenderEmit& a = n.emit.enderEmit;
  ruaENumero(valor(e, U("Endereço")), a.xLgr, a.nro);
  a.xBairro = primeiroDe(e, {"Bairro/Distrito", "Bairro / Distrito"});
  a.CEP = inteiroComMarcas(valor(e, U("CEP")));
  // fimRotulo takes the first "Município" of the section, so the address has to come before the
  // cell "Município da Ocorrência do Fato Gerador do ICMS", which starts with the same word.
  lerMunicipio(e, a.cMun, a.xMun);
  // The first two digits of a municipality's code are its state: 3550308 gives 35.
  n.ide.cUF = inteiro(caracteres(e, U("Município"), 2));
  a.fone = letrasEDigitos(primeiroDe(e, {"Fone/Fax", "Telefone"}));
  a.UF = valor(e, U("UF"));
  lerPais(e, a.cPais, a.xPais);
  n.emit.IE = letrasEDigitos(valor(e, U("Inscrição Estadual")));
  n.emit.CRT = codigoPortal(StrToCRT, caracteres(e, U("Código de Regime Tributário"), 1), "Código de Regime Tributário");
  n.ide.cMunFG = inteiro(valor(e, U("Município da Ocorrência do Fato Gerador do ICMS")));
}

void lerDestinatario(const QString& secao, TNFe& n) {
  QString d = secao;
  // The recipient's part ends where a pickup or delivery place begins. Otherwise a field the
  // recipient lacks would be filled from the address of that place, which uses the same labels.
  for (const char* m : {"Local de Retirada", "Local de Entrega"}) d = ate(d, U(m));
  n.dest.xNome = valor(d, U("Nome / Razão social"));
  n.dest.email = valor(d, U("E-mail"));
  n.dest.CNPJCPF = digitos(primeiroDe(d, {"CNPJ/CPF", "CNPJ", "CPF"}));
  TenderDest& a = n.dest.enderDest;
  ruaENumero(valor(d, U("Endereço")), a.xLgr, a.nro);
  a.xBairro = primeiroDe(d, {"Bairro/Distrito", "Bairro / Distrito"});
  a.CEP = inteiroComMarcas(valor(d, U("CEP")));
  lerMunicipio(d, a.cMun, a.xMun);
  a.fone = letrasEDigitos(primeiroDe(d, {"Fone/Fax", "Telefone"}));
  a.UF = valor(d, U("|&|UF"));
  lerPais(d, a.cPais, a.xPais);
  n.dest.IE = letrasEDigitos(valor(d, U("Inscrição estadual")));

  const QString entrega = desde(secao, U("Local de Entrega"));
  lerLocal(entrega, n.entrega);
  // The pickup text is cut at the delivery title for the same reason. When there is no pickup
  // section, desde gives an empty text and lerLocal leaves the place untouched.
  lerLocal(ate(desde(secao, U("Local de Retirada")), U("Local de Entrega")), n.retirada);

  TICMSTot& t = n.total.ICMSTot;
  // The totals are searched in the whole section, not in the shortened d, because they come after
  // the addresses. A short label that meets a longer one first leaves words before the number, and
  // numero makes that 0 instead of another field's amount.
  auto m = [&](const char* r) { return valorMonetario(valor(secao, U(r))); };
  t.vBC = m("Base de Cálculo ICMS");
  t.vICMS = m("Valor do ICMS");
  t.vBCST = m("Base de Cálculo ICMS ST");
  t.vST = m("Valor ICMS Substituição");
  t.vFCP = m("Valor Total do FCP");
  t.vFCPST = m("Valor Total do FCP retido por ST");
  t.vFCPSTRet = m("Valor Total do FCP retido por anteriormente por ST");
  t.vProd = valorMonetario(primeiroDe(secao, {"Valor Total dos Produtos", "Valor dos Produtos"}));
  t.vFrete = m("Valor do Frete");
  t.vSeg = m("Valor do Seguro");
  t.vOutro = m("Outras Despesas Acessórias");
  t.vIPI = m("Valor Total do IPI");
  t.vNF = m("Valor Total da NFe");
  t.vDesc = valorMonetario(primeiroDe(secao, {"Valor Total dos Descontos", "Valor dos Descontos"}));
  t.vII = m("Valor do II");
  t.vPIS = m("Valor do PIS");
  t.vCOFINS = m("Valor da COFINS");
  t.vTotTrib = m("Valor Aproximado dos Tributos");
}

void lerVolumes(const QString& s, TNFe& n) {
  if (achaSemCaixa(s, U("VOLUMES")) < 0) return;
  QString t = ate(desde(s, U("VOLUMES")), U("Dados de Cobrança"));
  // "Peso Bruto" directly followed by a separator is a heading without a value. Reading starts
  // behind it, and 13 is the length of that marker.
  const qsizetype p = t.indexOf(U("Peso Bruto|&|"));
  if (p >= 0) t = t.mid(p + 13);
  // A missing or zero quantity ends the list, so a volume without a quantity is not added.
  while (inteiro(valor(t, U("Quantidade"))) != 0) {
    const qsizetype antes = t.size();
    TVolCollectionItem* v = n.transp.vol.New();
    v->qVol = inteiro(valor(t, U("Quantidade")));
    // Dropping a cell after each field keeps the next search, which takes the first occurrence,
    // from finding this volume's cells again. Seven cells are consumed per volume, the last being
    // the seal.
    pulaCelula(t);
    v->esp = valor(t, U("Espécie"));
    pulaCelula(t);
    v->marca = primeiroDe(t, {"Marca dos Volumes", "Marca"});
    pulaCelula(t);
    v->nVol = valor(t, U("Numeração"));
    pulaCelula(t);
    v->pesoL = valorMonetario(valor(t, U("Peso Líquido")));
    pulaCelula(t);
    v->pesoB = valorMonetario(valor(t, U("Peso Bruto")));
    pulaCelula(t);
    const QString lacre = valor(t, U("Número do Lacre 1"));
    if (!lacre.isEmpty()) v->lacres.New()->nLacre = lacre;
    pulaCelula(t);
    // Stops when no more than a scrap of text is left, or when a round has not shortened the text,
    // so the loop cannot run for ever.
    if (t.size() <= 4 || t.size() >= antes) break;
  }
}

void lerCobranca(const QString& s, const QString& versao, TNFe& n) {
  if (achaSemCaixa(s, U("Fatura")) >= 0) {
    // The invoice part ends at the instalments, so that its labels are not looked up among their
    // cells.
    const QString f = ate(desde(s, U("Fatura")), U("Duplicatas"));
    n.cobr.fat.nFat = valor(f, U("Número"));
    n.cobr.fat.vOrig = valorMonetario(valor(f, U("Valor Original")));
    n.cobr.fat.vDesc = valorMonetario(valor(f, U("Valor do Desconto")));
    n.cobr.fat.vLiq = valorMonetario(valor(f, U("Valor Líquido")));
  }
  const bool v400 = versao == U("4.00");
  if (achaSemCaixa(s, U("Duplicatas")) >= 0) {
    // In layout 4.00 the payments follow the instalments, so their title ends the list. Without
    // the right end marker the loop below would read payment cells as further instalments.
    QString t = ate(desde(s, U("Duplicatas")), v400 ? U("Formas de Pagamento") : U("Informações Adicionais"));
    // "Valor" is the last column heading, and the 8 characters of the marker are skipped to reach
    // the first row. Without the heading the text is emptied and no instalment is read.
    const qsizetype p = t.indexOf(U("Valor|&|"));
    t = p < 0 ? QString() : t.mid(p + 8);
    // Rows carry no labels: number, due date and amount are taken by position, three cells each.
    // What remains at the end, up to 4 characters, is not treated as a row.
    while (t.size() > 4) {
      TDupCollectionItem* d = n.cobr.dup.New();
      d->nDup = celula(t);
      pulaCelula(t);
      d->dVenc = dataHora(celula(t));
      pulaCelula(t);
      d->vDup = valorMonetario(celula(t));
      pulaCelula(t);
    }
  }
  if (v400 && achaSemCaixa(s, U("Formas de Pagamento")) >= 0) {
    QString t = ate(desde(s, U("Forma de Pagamento")), U("Informações Adicionais"));
    // As with the instalments, the last heading marks the start of the rows; 24 is the length of
    // the marker with its separator.
    const qsizetype p = t.indexOf(U("Número de autorização|&|"));
    t = p < 0 ? QString() : t.mid(p + 24);
    bool ok = false;
    while (t.size() > 4) {
      TpagCollectionItem* g = n.pag.New();
      if (DecimalDoTexto(celula(t)).value_or(0) == 0)
        for (int i = 0; i < 6; ++i) pulaCelula(t);
      // The cell holds the code and its description, as in "01 - Dinheiro"; codigo passes on just
      // "01".
      g->tPag = codigoPortal(StrToFormaPagamento, codigo(celula(t)), "Forma de Pagamento");
      pulaCelula(t);
      g->vPag = valorMonetario(celula(t));
      pulaCelula(t);
      // From here the row's remaining cells are stepped over without being read: tpIntegra and
      // tBand receive fixed values whatever the page shows.
      g->tpIntegra = StrToTpIntegra(ok, U("2"));
      pulaCelula(t);
      pulaCelula(t);
      g->tBand = bcNenhuma;
      pulaCelula(t);
      pulaCelula(t);
    }
  }
}

void lerTransporte(const QString& s, const QString& versao, TNFe& n) {
  n.transp.modFrete = codigoPortal(StrToModFrete, digitos(valor(s, U("Modalidade do Frete"))), "Modalidade do Frete");
  if (s.contains(U("Transportador"))) {
    // The carrier's fields are searched from its title on, so that labels like "UF" or "CNPJ" are
    // not met earlier in the section. The test above and this search both respect case.
    const QString t = desde(s, U("Transportador"), Qt::CaseSensitive);
    TTransporta& tr = n.transp.transporta;
    tr.CNPJCPF = digitos(valor(t, U("CNPJ")));
    tr.xNome = valor(t, U("Razão Social / Nome"));
    tr.IE = valor(t, U("Inscrição Estadual"));
    tr.xEnder = valor(t, U("Endereço Completo"));
    tr.xMun = valor(t, U("Município"));
    tr.UF = valor(t, U("UF"));
    n.transp.veicTransp.UF = tr.UF;
    n.transp.veicTransp.placa = valor(t, U("Placa"));
  }
  // The volumes and the billing data belong to the same page section as the carrier; each reader
  // looks for its own title in s.
  lerVolumes(s, n);
  lerCobranca(s, versao, n);

  // The block of the separate note is read from its title on, with labels tied to the start of a
  // cell by the bar, because names such as "CNPJ" and "UF" also occur in the carrier's part.
  if (achaSemCaixa(s, U("Dados de Nota Fiscal Avulsa")) >= 0) {
    const QString a = desde(s, U("Dados de Nota Fiscal Avulsa"));
    TAvulsa& v = n.avulsa;
    v.xOrgao = valor(a, U("|Órgão Emitente"));
    v.CNPJ = digitos(valor(a, U("|CNPJ")));
    v.repEmi = valor(a, U("|Repartição Fiscal do Emitente"));
    v.matr = valor(a, U("|Matrícula do Funcionário"));
    v.xAgente = valor(a, U("|Nome do Funcionário"));
    v.fone = valor(a, U("|Fone / Fax"));
    v.UF = valor(a, U("|UF"));
    v.nDAR = valor(a, U("|Número do Documento Arrecadação"));
    const QString vdar = valor(a, U("|Valor Total do Documento Arrecadação"));
    v.vDAR = vdar.contains(QLatin1Char('.')) ? Currency() : valorMonetario(vdar);
    v.dEmi = dataHora(valor(a, U("|Data de Emissão do Documento Arrecadação")));
  }
  const QString complementar = desde(s, U("Informações Complementares de Interesse do Contribuinte"));
  // The label includes its separator, so this is a heading and the value read is the whole next
  // cell. The search starts at the section's title because other parts of the page have a
  // "Descrição" as well.
  if (!complementar.isEmpty()) n.infAdic.infCpl = valor(complementar, U("Descrição|&|"));
}

void lerIcms(const QString& linha, TICMS& c) {
  // When the import tax group follows, the text ends before it, so a field missing from the ICMS
  // group is not filled from there.
  const qsizetype p = linha.indexOf(U("|Imposto de Importação|"));
  const QString t = p < 0 ? linha : linha.left(p);
  c.orig = codigoPortal(StrToOrig, caracteres(t, U("Origem da Mercadoria"), 1), "Origem da Mercadoria");
  // A CSOSN on the page decides that the item belongs to the simplified regime; CST is read only
  // when none of the labels gives one.
  QString csosn;
  for (const char* r : {"Código de Situação da Operação ? Simples Nacional",
                        "|Código de Situação da Operação - Simples Nacional", "|Código de Situação da Operação "}) {
    // One character more than the code is taken and trimmed away: "102 - Tributada" gives "102 "
    // and then "102". The CST below works alike, with 3 characters for a code of 2.
    csosn = caracteres(t, U(r), 4);
    if (!csosn.isEmpty()) break;
  }
  if (!csosn.isEmpty())
    c.CSOSN = codigoPortal(StrToCSOSNIcms, csosn, "Código de Situação da Operação - Simples Nacional");
  else
    c.CST = codigoPortal(StrToCSTICMS, caracteres(t, U("Tributação do ICMS"), 3), "Tributação do ICMS");
  QString mod;
  for (const char* r : {"Modalidade Definição da BC ICMS NORMAL", "Modalidade de determinação da BC do ICMS", "Modalidade"}) {
    // The bare "Modalidade" comes last. If it meets a longer label it takes the blank after the
    // word, which trims to nothing, so the field counts as missing instead of receiving a letter.
    mod = caracteres(t, U(r), 1);
    if (!mod.isEmpty()) break;
  }
  c.modBC = codigoPortal(StrToModBC, mod, "Modalidade de determinação da BC do ICMS");
  auto m = [&](const char* r) { return valorMonetario(valor(t, U(r))); };
  c.pRedBC = m("Percentual Redução de BC do ICMS Normal");
  c.vBC = valorMonetario(primeiroDe(t, {"Base de Cálculo do ICMS Normal", "|Base de Cálculo", "Valor da BC do ICMS"}));
  c.pICMS = valorMonetario(primeiroDe(t, {"Alíquota do ICMS Normal", "Alíquota ICMS Normal", "|Alíquota"}));
  c.vCredICMSSN = m("Valor de crédito do ICMS");
  c.pCredSN = m("Alíquota aplicável de cálculo do crédito");
  c.vICMS = valorMonetario(primeiroDe(t, {"Valor do ICMS Normal", "|Valor do ICMS"}));
  // Some pages label the amount just "Valor". It is then searched after the rate, because earlier
  // cells may start with that word too: in "|Alíquota18,00|&|Valor180,00|&|" the search starts at
  // "18,00" and gives 180,00.
  if (c.vICMS == Currency()) {
    const qsizetype a = fimRotulo(t, U("|Alíquota"));
    if (a >= 0) c.vICMS = valorMonetario(valor(t.mid(a), U("|Valor")));
  }
  c.vBCST = valorMonetario(primeiroDe(t, {"Base de Cálculo do ICMS ST", "Valor da BC do ICMS ST"}));
  c.pICMSST = valorMonetario(primeiroDe(t, {"Alíquota do ICMS ST", "Alíquota do Imposto do ICMS ST"}));
  c.vICMSST = m("Valor do ICMS ST");
  c.vBCSTRet = m("Valor da BC do ICMS ST retido");
  c.vICMSSTRet = m("Valor do ICMS ST retido");
  c.vBCFCP = m("Valor da Base de Cálculo do FCP");
  c.pFCP = m("Percentual do Fundo de Combate à Pobreza (FCP)");
  c.vFCP = m("Valor do Fundo de Combate à Pobreza (FCP)");
  c.vBCFCPST = m("Valor da Base de Cálculo do FCP retido por Substituição Tributária");
  c.pFCPST = m("Percentual do FCP retido por Substituição Tributária");
  c.vFCPST = m("Valor do FCP retido por Substituição Tributária");
  c.pMVAST = valorMonetario(primeiroDe(t, {"Percentual da margem de valor Adicionado do ICMS ST", "Percentual do MVA do ICMS ST"}));
  QString modst;
  for (const char* r : {"Modalidade de Determinação da BC do ICMS ST", "Modalidade Definição da BC ICMS ST"}) {
    modst = caracteres(t, U(r), 1);
    if (!modst.isEmpty()) break;
  }
  // As with the normal base, a mode the page does not show is blank and does not refuse the page.
  c.modBCST = codigoPortal(StrToModBCST, modst, "Modalidade de determinação da BC do ICMS ST");
}

void lerItem(const QString& linha, int k, const QString& versao, TDetCollectionItem& it) {
  TProd& p = it.prod;
  p.nItem = k;
  // The item's summary row has no labels, so description, unit and total are taken by position,
  // with one cell between description and unit left out. The other fields are searched by label in
  // linha, which stays whole while t is consumed.
  QString t = linha;
  pulaCelula(t);  // the empty text before the first separator
  pulaCelula(t);  // the number
  p.xProd = celula(t);
  pulaCelula(t);
  pulaCelula(t);
  p.uCom = celula(t);
  pulaCelula(t);
  p.vProd = valorMonetario(celula(t));
  auto v = [&](const char* r) { return valor(linha, U(r)); };
  auto m = [&](const char* r) { return valorMonetario(valor(linha, U(r))); };
  p.cProd = v("Código do Produto");
  p.NCM = v("Código NCM");
  p.CEST = v("Código CEST");
  p.CFOP = v("CFOP");
  p.indEscala = iesRelevante;
  p.CNPJFab = v("CNPJ do Fabricante da Mercadoria");
  p.cBenef = v("Código de Benefício Fiscal na UF");
  p.vDesc = m("Valor do Desconto");
  p.vFrete = m("Valor Total do Frete");
  p.cEAN = v("Código EAN Comercial");
  p.qCom = m("Quantidade Comercial");
  p.cEANTrib = v("Código EAN Tributável");
  p.uTrib = v("Unidade Tributável");
  p.qTrib = m("Quantidade Tributável");
  // Unit prices go through numero directly and stay double, without the conversion to Currency
  // that the amounts get.
  p.vUnCom = numero(v("Valor unitário de comercialização"));
  p.vUnTrib = numero(v("Valor unitário de tributação"));
  p.vOutro = m("Outras despesas acessórias");
  p.xPed = v("Número do pedido de compra");
  const QString anvisa = v("Código de Produto da ANVISA");
  // The ANVISA code decides whether the item gets a medicine and a batch record. The dates of this
  // block are written yyyy-mm-dd, hence dataIso; the 3.10 block below has them as dd/mm/yyyy.
  if (!anvisa.isEmpty()) {
    TmedCollectionItem* md = p.med.New();
    md->cProdANVISA = anvisa;
    md->vPMC = m("Preço Máximo Consumidor");
    TRastroCollectionItem* r = p.rastro.New();
    r->nLote = v("Número do Lote do produto");
    r->qLote = m("Quantidade de produto no Lote");
    r->dFab = dataIso(v("Data de fabricação/ Produção"));
    r->dVal = dataIso(v("Data de validade"));
    r->cAgreg = v("Código de Agregação");
  }
  const qsizetype inf = fimRotulo(linha, U("|Informações adicionais do produto"));
  // The search starts after the heading of the additional information, so an earlier "Descrição"
  // of the item is not taken.
  if (inf >= 0) it.infAdProd = valor(linha.mid(inf), U("|Descrição"));

  if (versao == U("3.10") && linha.contains(U("|Detalhamento específico dos medicamentos|"), Qt::CaseInsensitive)) {
    for (int i = 1; i < 1000; ++i) {
      // Blocks are numbered on the page, "Medicamento 1", "Medicamento 2" and so on; the first
      // number not found ends the list. Each block runs to the end of the item, and its own fields
      // are the first ones met.
      const QString bloco = desde(linha, U("Medicamento ") + QString::number(i), Qt::CaseSensitive);
      if (bloco.isEmpty()) break;
      TmedCollectionItem* md = p.med.New();
      md->nLote = valor(bloco, U("|Nro. do Lote"));
      if (md->nLote.isEmpty()) continue;
      md->qLote = valorMonetario(valor(bloco, U("|Quantidade de produtos no lote")));
      md->dFab = dataHora(valor(bloco, U("|Data de fabricação")));
      md->dVal = dataHora(valor(bloco, U("|Data de validade")));
      md->vPMC = valorMonetario(valor(bloco, U("|Preço Máximo Consumidor")));
    }
  }
  const QString chassi = v("Chassi do veículo ");
  // The chassis number is the sign of a vehicle; for other items the vehicle record is left alone,
  // and the short labels below are not searched.
  if (!chassi.isEmpty()) {
    TveicProd& vc = p.veicProd;
    vc.chassi = chassi;
    vc.cCor = v("Cor ");
    vc.xCor = v("Descrição da cor ");
    vc.nSerie = v("Serial (Série) ");
    vc.tpComb = v("Tipo de Combustível ");
    vc.nMotor = v("Número de Motor ");
    vc.anoMod = inteiro(v("Ano Modelo de Fabricação "));
    vc.anoFab = inteiro(v("Ano de Fabricação "));
  }
  lerIcms(linha, it.imposto.ICMS);
  // Tax groups repeat labels such as "Base de Cálculo" and "Alíquota". Starting at the group's
  // title makes the first occurrence the one of this tax; PIS and COFINS below do the same.
  const QString ipi = desde(linha, U("Imposto Sobre Produtos Industrializados"));
  if (!ipi.isEmpty()) {
    TIPI& i = it.imposto.IPI;
    i.cEnq = valor(ipi, U("Código de Enquadramento"));
    i.vBC = valorMonetario(valor(ipi, U("Base de Cálculo")));
    i.pIPI = valorMonetario(valor(ipi, U("Alíquota")));
    i.vIPI = valorMonetario(valor(ipi, U("Valor IPI")));
    i.CST = codigoPortal(StrToCSTIPI, caracteres(ipi, U("CST"), 2), "CST do IPI");
    i.qUnid = valorMonetario(valor(ipi, U("Qtd Total Unidade Padrão")));
    i.vUnid = valorMonetario(valor(ipi, U("Valor por Unidade")));
    i.clEnq = valor(ipi, U("Classe de Enquadramento"));
    i.CNPJProd = valor(ipi, U("CNPJ do Produtor"));
    i.qSelo = inteiro(valor(ipi, U("Qtd. Selo")));
    i.cSelo = valor(ipi, U("Código do Selo"));
  }
  // The bars on both sides ask for a cell that holds nothing but "PIS", so labels that merely
  // contain the word do not open the group.
  const QString pis = desde(linha, U("|PIS|"));
  if (!pis.isEmpty()) {
    TPIS& s = it.imposto.PIS;
    s.CST = codigoPortal(StrToCSTPIS, caracteres(pis, U("CST"), 2), "CST do PIS");
    s.vBC = valorMonetario(valor(pis, U("|Base de Cálculo")));
    s.pPIS = valorMonetario(valor(pis, U("|Alíquota")));
    s.vPIS = valorMonetario(valor(pis, U("|Valor")));
  }
  QString cofins = desde(linha, U("|COFINS|"));
  if (!cofins.isEmpty()) {
    // An item's text ends just before the separator of the next item, so its last cell is left
    // open. valor needs a closing separator, and without this one a COFINS amount in that cell
    // would be read as empty.
    cofins += kSep;
    TCOFINS& s = it.imposto.COFINS;
    s.CST = codigoPortal(StrToCSTCOFINS, caracteres(cofins, U("CST"), 2), "CST da COFINS");
    s.vBC = valorMonetario(valor(cofins, U("|Base de Cálculo")));
    s.pCOFINS = valorMonetario(valor(cofins, U("|Alíquota")));
    s.vCOFINS = valorMonetario(valor(cofins, U("|Valor")));
  }
}

void lerProdutos(const QString& t, const QString& versao, TNFe& n) {
  std::vector<qsizetype> inicios;
  for (int i = 1; i < 1000; ++i) {
    // An item starts at a cell that holds just its number, and the first such cell is taken.
    // Numbers from 1 to 999 are tried, and a gap does not stop the search.
    const qsizetype p = t.indexOf(kSep + QString::number(i) + kSep);
    if (p >= 0) inicios.push_back(p);
  }
  // The positions were found in the order of the numbers; the slices below need them in the order
  // of the text, because each item ends where the next one starts.
  std::sort(inicios.begin(), inicios.end());
  inicios.erase(std::unique(inicios.begin(), inicios.end()), inicios.end());
  for (size_t k = 0; k < inicios.size(); ++k) {
    const qsizetype fim = k + 1 < inicios.size() ? inicios[k + 1] : t.size();
    QString linha = t.mid(inicios[k], fim - inicios[k]).mid(kSep.size());
    pulaCelula(linha);  // the page's number
    // The item is renumbered by its place: pages numbered 1 and 3 give items 1 and 2. The rebuilt
    // start, separator, number, separator, is what lerItem counts its cells from.
    linha = kSep + QString::number(k + 1) + kSep + linha;
    lerItem(linha, int(k) + 1, versao, *n.det.New());
  }
}

// The page's character references as the characters they stand for ("&amp;" in a
// name is "&" in the note).
QString decodificaEntidades(const QString& s) {
  if (!s.contains(QLatin1Char('&'))) return s;
  static const QRegularExpression re(QStringLiteral("&(#\\d{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos);"));
  QString r;
  qsizetype ultimo = 0;
  auto it = re.globalMatch(s);
  // One pass from left to right, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;"
  // and not "<". Names outside the pattern stay as they are.
  while (it.hasNext()) {
    const auto m = it.next();
    r += QStringView(s).mid(ultimo, m.capturedStart() - ultimo);
    const QString e = m.captured(1);
    if (e == QLatin1String("amp")) r += QLatin1Char('&');
    else if (e == QLatin1String("lt")) r += QLatin1Char('<');
    else if (e == QLatin1String("gt")) r += QLatin1Char('>');
    else if (e == QLatin1String("quot")) r += QLatin1Char('"');
    else if (e == QLatin1String("apos")) r += QLatin1Char('\'');
    else {
      bool ok = false;
      const uint c = (e.at(1) == QLatin1Char('x') || e.at(1) == QLatin1Char('X')) ? e.mid(2).toUInt(&ok, 16)
                                                                                  : e.mid(1).toUInt(&ok, 10);
      // A reference to 0 or beyond the last Unicode code point is dropped from the text; "&#233;"
      // and "&#xE9;" both give "é".
      if (ok && c > 0 && c <= 0x10FFFF) {
        const char32_t u = c;
        r += QString::fromUcs4(&u, 1);
      }
    }
    ultimo = m.capturedEnd();
  }
  r += QStringView(s).mid(ultimo);
  return r;
}

QString textoPagina(const QString& Html) {
  QString corpo = Html;
  static const QRegularExpression abre(QStringLiteral("<BODY[\\s>]"), QRegularExpression::CaseInsensitiveOption);
  const auto m = abre.match(corpo);
  if (m.hasMatch()) {
    // The opening tag may carry attributes, so the text starts after its ">". A page without a
    // BODY tag is read whole.
    const qsizetype fimTag = corpo.indexOf(QLatin1Char('>'), m.capturedStart());
    corpo = fimTag < 0 ? QString() : corpo.mid(fimTag + 1);
  }
  const qsizetype fecha = corpo.lastIndexOf(QLatin1String("</BODY"), -1, Qt::CaseInsensitive);
  if (fecha >= 0) corpo.truncate(fecha);
  // The source's own line breaks go first, because from here on a line break stands for the start
  // of a block.
  corpo.remove(QLatin1Char('\r'));
  corpo.remove(QLatin1Char('\n'));
  static const QRegularExpression espacos(QStringLiteral(" {2,}"));
  corpo.replace(espacos, QStringLiteral(" "));
  // Just these tags open a new cell. Inline tags vanish without a trace, which joins label and
  // value: "<td><label>Série</label><span>1</span></td>" becomes "Série1". The lookahead keeps
  // "<p" from matching "<pre".
  static const QRegularExpression blocos(QStringLiteral("<(td|tr|li|h1|ul|div|p|table|tbody|fieldset)(?=[\\s>/])"),
                                         QRegularExpression::CaseInsensitiveOption);
  corpo.replace(blocos, QStringLiteral("\n<\\1"));
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  corpo.remove(tags);
  QString r;
  for (const QString& linha : corpo.split(QLatin1Char('\n'))) {
    const QString l = linha.trimmed();
    // A cell that is empty or a single "&nbsp;" gets no place in the text. The readers that count
    // cells depend on this, so keeping blanks would shift them.
    if (l.isEmpty() || l == QLatin1String("&nbsp;")) continue;
    // Leaves out script and style text that remains once the tags are gone. The test respects
    // case, so a label with "Documento" stays, while a cell with "document" in lower case is
    // dropped.
    if (l.contains(QLatin1String("function")) || l.contains(QLatin1String("document")) ||
        l.contains(QLatin1Char('{')) || l.contains(QLatin1Char('}')))
      continue;
    r += linha;
    r += kSep;
  }
  r.remove(QLatin1String("&nbsp;"));
  // Decoding comes last, so a "&lt;" in a name is not taken for a tag, nor a brace written as a
  // reference for script.
  return decodificaEntidades(r);
}

void lerPagina(const QString& Html, TNFe& NFe) {
  const QString texto = textoPagina(Html);
  QString resto = texto;
  const QString cabecalho = corta(resto, U("Dados do Emitente"));
  // Kept before resto is cut further: the DANFE format and the tax office's information are read
  // from the whole text after the header.
  const QString aposEmitente = resto;
  // The second party's title varies between pages. The one present must be chosen, because cutting
  // at a missing title would swallow all later sections into the issuer's.
  const QString emitente =
      corta(resto, achaSemCaixa(resto, U("Dados do Remetente")) >= 0 ? U("Dados do Remetente") : U("Dados do destinatário"));
  const QString destinatario = corta(resto, U("Dados do Transporte"));
  const QString transporte = corta(resto, U("Dados dos Produtos e Serviços"));
  const QString produtos = resto.mid(87);

  // Without a version on the page the note is taken as 4.00. The text form is passed on as well,
  // because the readers compare it with "4.00" and "3.10" to choose the blocks they expect.
  QString versao = QStringLiteral("4.00");
  if (achaSemCaixa(cabecalho, U("Dados Gerais")) >= 0) {
    const QString v = valor(desde(cabecalho, U("Dados Gerais")), U("Versão XML"));
    if (!v.isEmpty()) versao = v;
  }
  // The layout version is written as the XML writes it ("4.00").
  bool versaoLida = false;
  NFe.infNFe.versao = versao.trimmed().toDouble(&versaoLida);
  if (!versaoLida) throw ValorRecusadoPortal{versao.trimmed(), {}};
  lerCabecalho(cabecalho, aposEmitente, NFe);
  lerProtocolo(cabecalho, NFe);
  const QString fisco = desde(aposEmitente, U("Informações Adicionais de Interesse do Fisco"));
  if (!fisco.isEmpty()) NFe.infAdic.infAdFisco = valor(fisco, U("Descrição"));
  lerEmitente(emitente, NFe);
  lerDestinatario(destinatario, NFe);
  lerTransporte(transporte, versao, NFe);
  lerProdutos(produtos, versao, NFe);
}

}  // namespace kvportal

QString TextoPaginaPortal(const QString& Html) { return kvportal::textoPagina(Html); }

// False leaves NFe partly filled, since the reading stops at the refused value; the caller should
// discard it. True means that no value was refused: a section the page lacks is not an error and
// leaves its fields blank or at their defaults. Recusa may be null.
bool LerPaginaPortalNFe(const QString& Html, TNFe& NFe, QString* Recusa) {
  try {
    kvportal::lerPagina(Html, NFe);
    return true;
  } catch (const kvportal::ValorRecusadoPortal& r) {
    if (Recusa)
      *Recusa = r.Campo.isEmpty()
                    ? QStringLiteral("a página traz o valor [%1], que não é um número").arg(r.Texto)
                    : QStringLiteral("a página traz o código [%1] em [%2], que não existe na tabela").arg(r.Texto, r.Campo);
    return false;
  }
}

QString ConverterHtmlNFe(const QString& Html, QString* Recusa) {
  TNFe nfe;
  if (!LerPaginaPortalNFe(Html, nfe, Recusa)) return {};
  // The writer is given a pointer to nfe, so the note is declared first and outlives it. An empty
  // result is how callers recognise a failure.
  TNFeW w(&nfe);
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}
