/*
 * Builds the CT-e of a stored bill: the row of danfecte and its child tables become a
 * cte::Conhecimento, which the component then turns into signed XML. MontaConhecimento only reads
 * the database and fills the model; GerarCTe calls it, has the component generate and sign, and
 * writes the key and the XML back to the same row. The Codigo functions translate the texts stored
 * by the screens into the layout's numeric codes. The component must be configured before
 * GerarCTe, since the environment comes from its Config and the signature needs its certificate.
 */
#include "fiscal/cte/CteMontagem.h"

#include <QTimeZone>

#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/LinhaDaEmpresa.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/cte/KvCTeServicos.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvFiscalUtil.h"

namespace ctetela {

using mdfetela::LinhasMDFe;

namespace {

// The code is the text's position in the list, counted from primeiro, so the order of a list is
// part of its meaning and a new text can't be put in the middle. The comparison is exact, accents
// and case included; a caller that wants tolerance trims and upper-cases first. A text not listed
// gives outro.
int codigoNaListaCTe(const QString& texto, std::initializer_list<const char16_t*> textos, int primeiro, int outro) {
  int i = primeiro;
  for (const char16_t* t : textos) {
    if (texto == QStringView(t)) return i;
    ++i;
  }
  return outro;
}

// The date and time are kept as they stand and only labelled with the zone, not converted: 14:30
// in the table is 14:30 in the issuer's state. Years before 2000 count as no date, which drops
// placeholders such as 1899-12-30.
QDateTime dataHoraCTe(const QVariant& v, const QTimeZone& fuso) {
  const QDateTime d = v.toDateTime();
  if (!d.isValid() || d.date().year() < 2000) return {};
  return QDateTime(d.date(), d.time(), fuso);
}

// A result that isn't a number becomes 0, so 0 stands for a city without a code.
int codigoCidadeCTe(TZConnection* rede, const QString& uf, const QString& cidade) {
  return CodigoMunicipio(rede, uf.trimmed().toUpper(), cidade.trimmed()).toInt();
}

}  // namespace

// An empty or unlisted type gives 0, the normal CT-e; "Anulação" is upper-cased first and gives 2.
int CodigoTipoCTe(const QString& t) {
  return codigoNaListaCTe(t.trimmed().toUpper(), {u"NORMAL", u"COMPLEMENTO", u"ANULAÇÃO", u"SUBSTITUTO"}, 0, 0);
}
// Counting starts at 1: "Aquaviário" gives 3. The -1 for an unlisted text lets MontaConhecimento
// tell it from a real modal and leave the model's value alone.
int CodigoModalCTe(const QString& t) {
  return codigoNaListaCTe(t, {u"Rodoviário", u"Aéreo", u"Aquaviário", u"Ferroviário"}, 1, -1);
}
// The text is compared as stored, without the upper-casing of CodigoTipoCTe, so "NORMAL" isn't
// matched but still ends at 0 through the fallback.
int CodigoTipoServico(const QString& t) {
  return codigoNaListaCTe(t,
                          {u"Normal", u"SubContratação", u"Redespacho", u"Redespacho Intermediário",
                           u"Serviço vinculado a multimodal"},
                          0, 0);
}
// Codes 0 to 3 name one of the bill's own parties and 4 a payer apart, whose data
// MontaConhecimento then looks up; -1 marks an unlisted text.
int CodigoTomador(const QString& t) {
  return codigoNaListaCTe(t, {u"Remetente", u"Expedidor", u"Recebedor", u"Destinatário", u"Outros"}, 0, -1);
}
// Empty means "SEM DATA" (0), whereas a text filled in but not listed gives -1; "No período" gives
// 4.
int CodigoTipoData(const QString& t) {
  const QString u = t.trimmed().toUpper();
  if (u.isEmpty()) return 0;
  return codigoNaListaCTe(u, {u"SEM DATA", u"NA DATA", u"ATÉ DATA", u"APARTIR DA DATA", u"NO PERÍODO", u"NÃO INFORMADO"},
                          0, -1);
}
// Unlike the date, an empty hour type gives 5, the position of "NÃO INFORMADO", and not 0.
int CodigoTipoHora(const QString& t) {
  const QString u = t.trimmed().toUpper();
  if (u.isEmpty()) return 5;
  return codigoNaListaCTe(u, {u"SEM HORA", u"NA HORA", u"ATÉ HORA", u"APARTIR HORA", u"NO PERÍODO", u"NÃO INFORMADO"},
                          0, -1);
}
// The fallback 4 is "Emitente CTe": insurance without a recognised party is put on the issuer.
int CodigoResponsavelSeguro(const QString& t) {
  return codigoNaListaCTe(t,
                          {u"Remetente", u"Expedidor", u"Recebedor", u"Destinatário", u"Emitente CTe",
                           u"Tomador Serviço"},
                          0, 4);
}
// An unlisted unit falls back to 1, the kilogram, not to the first of the list; "ton" gives 2.
int CodigoUnidadeMedida(const QString& t) {
  return codigoNaListaCTe(t.trimmed().toUpper(), {u"M3", u"KG", u"TON", u"UND", u"LITROS", u"MMBTU"}, 0, 1);
}

// Returns false with C untouched when the bill doesn't exist, and throws EKvDFeException when a
// contingency form has no reason. Past those checks C is filled from scratch. Missing child rows
// leave their lists empty and a party that isn't found stays blank, without an error from here.
bool MontaConhecimento(TZConnection* Rede, const DadosMontagemCTe& Dados, int IdCte, int Ambiente,
                       cte::Conhecimento& C) {
  const ConfiguracaoEmpresaCTe& cfg = Dados.Configuracao;
  if (cfg.FormaEmissao != 0 && cfg.ContingenciaMotivo.trimmed().isEmpty())
    throw EKvDFeException(Dados.Apelido +
                          QStringLiteral(", para contingência é necessário preencher o motivo, data e hora que entrou "
                                         "em contingência. Operação abortada!"));
  const QVariantMap id{{QStringLiteral("id"), IdCte}};
  const QList<QVariantMap> cab = LinhasMDFe(Rede, QStringLiteral("select * from danfecte where id_cte=:id"), id);
  if (cab.isEmpty()) return false;
  const QVariantMap& d = cab.first();
  // The amounts are checked before C is reset. The call's result isn't used, so a refusal can stop
  // the build only by an exception.
  mdfetela::RecusaValorNegativo(d,
                                {{"vtprest", "Total prestação serviço"},
                                 {"vrec", "Valor a receber"},
                                 {"valortotalcarga", "Valor total da carga"}},
                                Dados.Apelido + QStringLiteral(", "), QStringLiteral("do CT-e"));
  // Reads a column of the bill as trimmed text; a null or absent column gives empty text, and
  // toInt on that gives 0.
  auto s = [&d](const char* c) { return d.value(QLatin1String(c)).toString().trimmed(); };
  const QTimeZone fuso = kvfiscal::FusoDoEstado(Dados.Emitente.UF);
  // For the child tables: binds the bill's id as :id, the only parameter passed. The SQL goes
  // through UTF-8 because one of the statements compares an accented literal.
  auto linhas = [&](const char* sql) { return LinhasMDFe(Rede, QString::fromUtf8(sql), id); };

  // Starting from a new object keeps lists and fields of an earlier build from mixing with this
  // bill's, as the loops below only append.
  C = cte::Conhecimento();
  // Identification.
  C.cUF = UFtoCUF(Dados.UfWebService);
  C.CFOP = s("natureza").toInt();
  const QList<QVariantMap> nat = LinhasMDFe(Rede, QStringLiteral("select descricao from natureza where codigo=:c"),
                                            {{QStringLiteral("c"), s("natureza")}});
  C.natOp = nat.isEmpty() ? QString() : nat.first().value(QStringLiteral("descricao")).toString().trimmed();
  C.serie = s("serie").toInt();
  C.nCT = s("nf").toInt();
  C.cCT = C.nCT;
  C.dhEmi = dataHoraCTe(d.value(QStringLiteral("emissao")), fuso);
  // The panel's 0 and 1 become the layout's 1 for portrait and 2 for landscape.
  C.tpImp = cfg.DACTE == 0 ? 1 : 2;
  C.tpEmis = TipoEmissaoDaForma(cfg.FormaEmissao);
  C.tpAmb = Ambiente;
  C.tpCTe = CodigoTipoCTe(s("tipoemissao"));
  C.procEmi = 0;
  // The layout allows at most 20 characters in verProc, so a longer version text is cut.
  C.verProc = Dados.VersaoPrograma.left(20);
  C.refCTE = s("chv_cte_referenciada");
  C.cMunEnv = Dados.Emitente.cMun;
  C.xMunEnv = Dados.Emitente.xMun;
  C.UFEnv = Dados.Emitente.UF;
  if (const int m = CodigoModalCTe(s("modalidade")); m > 0) C.modal = m;
  // Contingency data goes in for the non-normal forms alone. The typed time is labelled with the
  // issuer's zone like the emission time, so both carry the same offset.
  if (cfg.FormaEmissao != 0) {
    C.dhCont = cfg.ContingenciaDataHora.isValid()
                   ? QDateTime(cfg.ContingenciaDataHora.date(), cfg.ContingenciaDataHora.time(), fuso)
                   : QDateTime();
    C.xJust = cfg.ContingenciaMotivo.trimmed();
  }
  C.tpServ = CodigoTipoServico(s("tiposervico"));
  C.UFIni = s("uf");
  C.xMunIni = s("cidade");
  C.cMunIni = codigoCidadeCTe(Rede, C.UFIni, C.xMunIni);
  C.UFFim = s("ufdescarregamento");
  C.xMunFim = s("cidadedescarregamento");
  C.cMunFim = codigoCidadeCTe(Rede, C.UFFim, C.xMunFim);
  const QString retirada = QString::fromUtf8(d.value(QStringLiteral("detalheretirada")).toByteArray()).trimmed();
  // In the layout 0 means yes and 1 means no: having pick-up details gives 0.
  C.retira = retirada.isEmpty() ? 1 : 0;
  C.xDetRetira = retirada;
  C.emit = Dados.Emitente;

  // The parties by their trade names: each the customer of the bill's company,
  // else the first entered of the name (another shop's customer of that name has
  // a document and an address of its own).
  auto parte = [&](const QString& fantasia, cte::Participante& p, bool tomador) {
    // A party left blank on the bill, or one whose name isn't in cliente, returns early and keeps
    // the empty values of the new model.
    if (fantasia.trimmed().isEmpty()) return;
    const QList<QVariantMap> l = LinhasMDFe(
        Rede,
        QStringLiteral("select fantasia,nome,cgc,inscricaoestadual,cpf,endereco,numero,bairro,cidade,uf,cep,pais,"
                       "estado,fonecomercial,referencia from cliente where fantasia=:f") +
            EmpresaPrimeiroSql(),
        {{QStringLiteral("f"), fantasia.trimmed()}, {QStringLiteral("empresa"), s("empresa")}});
    if (l.isEmpty()) return;
    const QVariantMap& c = l.first();
    auto v = [&c](const char* k) { return c.value(QLatin1String(k)).toString().trimmed(); };
    // The CNPJ wins when it has any digits, otherwise the CPF is used: "11.222.333/0001-81"
    // becomes "11222333000181".
    const QString cgc = kvfiscal::SomenteDigitos(v("cgc"));
    p.CNPJCPF = cgc.isEmpty() ? kvfiscal::SomenteDigitos(v("cpf")) : cgc;
    // The sender's IE only with a CNPJ; the other parties' always.
    p.IE = (&p == &C.rem && cgc.isEmpty()) ? QString() : v("inscricaoestadual");
    p.xNome = v("nome");
    // The sender is recognised by the address of the object, so the calls below must pass C.rem
    // itself and not a copy. A separate payer keeps the name typed on the bill, the sender gets
    // the register's, and the other parties get none.
    p.xFant = tomador ? fantasia.trimmed() : (&p == &C.rem ? v("fantasia") : QString());
    p.fone = v("fonecomercial");
    p.ender.xLgr = v("endereco");
    p.ender.nro = v("numero");
    p.ender.xCpl = v("referencia");
    p.ender.xBairro = v("bairro");
    p.ender.UF = v("uf");
    p.ender.xMun = v("cidade");
    // Must come after the state and city are set, as both are read back from the party to find the
    // code.
    p.ender.cMun = codigoCidadeCTe(Rede, p.ender.UF, p.ender.xMun);
    p.ender.CEP = kvfiscal::SomenteDigitos(v("cep")).toInt();
    p.ender.xPais = v("pais");
    const QList<QVariantMap> pais = LinhasMDFe(Rede, QStringLiteral("select codigo from pais where pais=:p"),
                                               {{QStringLiteral("p"), p.ender.xPais}});
    // A country that isn't registered, or whose code has no digits, gives 0 here and falls to
    // 1058, Brazil's code, on the next line.
    const int codigo = pais.isEmpty() ? 0 : kvfiscal::SomenteDigitos(pais.first().value(QStringLiteral("codigo")).toString()).toInt();
    p.ender.cPais = codigo > 0 ? codigo : 1058;
  };
  C.toma = CodigoTomador(s("tipotomador"));
  // For codes 0 to 3 the payer is one of the parties filled below, so C.tomador stays empty.
  if (C.toma == 4) parte(s("fantasiatomador"), C.tomador, true);
  parte(s("fantasiaremetente"), C.rem, false);
  parte(s("fantasiaexpedidor"), C.exped, false);
  parte(s("fantasiarecebedor"), C.receb, false);
  parte(s("fantasiadestinatario"), C.dest, false);

  // Complement.
  C.xCaracAd = s("xcaracad");
  C.xCaracSer = s("xcaracser");
  C.xEmi = s("operador");
  C.xOrig = s("xorig");
  C.xDest = s("xdest");
  C.xRota = s("xrota");
  // The order of entry is kept because it is the order of the passages on the route.
  for (const QVariantMap& l : linhas("select xpass from codpass where id_tabela=:id and tipo='CTe' order by recno"))
    C.passagens << l.value(QStringLiteral("xpass")).toString().trimmed();
  C.origCalc = s("xorig");
  C.destCalc = s("xdest");
  C.xObs = QString::fromUtf8(d.value(QStringLiteral("observacao")).toByteArray()).trimmed();
  for (const QVariantMap& l :
       linhas("select xcampo,xtexto from obscontribuinte where id_tabela=:id and tipo='CTe' order by recno"))
    C.obsCont.push_back({l.value(QStringLiteral("xcampo")).toString().trimmed(),
                         l.value(QStringLiteral("xtexto")).toString().trimmed()});
  for (const QVariantMap& l : linhas("select xcampo,xtexto from obsfisco where id_tabela=:id and tipo='CTe' order by recno"))
    C.obsFisco.push_back({l.value(QStringLiteral("xcampo")).toString().trimmed(),
                          l.value(QStringLiteral("xtexto")).toString().trimmed()});
  cte::Entrega& e = C.entrega;
  e.tipoData = CodigoTipoData(s("tipodataentrega"));
  e.tipoHora = CodigoTipoHora(s("tipohoraentrega"));
  e.dataIni = d.value(QStringLiteral("dataentregainicio")).toDate();
  e.dataFim = d.value(QStringLiteral("dataentregafim")).toDate();
  e.horaIni = d.value(QStringLiteral("horaentregainicio")).toTime();
  e.horaFim = d.value(QStringLiteral("horaentregafim")).toTime();

  // Downloaders: the company's accountant first, then the bill's own.
  const QList<QVariantMap> contador =
      LinhasMDFe(Rede, QStringLiteral("select SpedContadorCnpj,SpedContadorCpf from empresa where descricao=:e"),
                 {{QStringLiteral("e"), s("empresa")}});
  if (!contador.isEmpty()) {
    // The keys are in lower case although the select writes SpedContadorCnpj: a QVariantMap lookup
    // is case-sensitive, and the rows are read by lower-case names throughout.
    const QString cnpj = kvfiscal::SomenteDigitos(contador.first().value(QStringLiteral("spedcontadorcnpj")).toString());
    const QString cpf = kvfiscal::SomenteDigitos(contador.first().value(QStringLiteral("spedcontadorcpf")).toString());
    // At most one document of the accountant goes in, the CPF only when there is no CNPJ.
    if (!cnpj.isEmpty()) C.autXML << cnpj;
    else if (!cpf.isEmpty()) C.autXML << cpf;
  }
  for (const QVariantMap& l :
       linhas("select cpf_cnpj from autorizadownload where id_tabela=:id and tipo='CTe' order by recno desc"))
    C.autXML << kvfiscal::SomenteDigitos(l.value(QStringLiteral("cpf_cnpj")).toString());

  // Road modal (4.00 writes the RNTRC and the collection orders; the rest is kept in the model).
  C.RNTRC = s("rntrc");
  C.CIOT = s("ciot");
  // With both ends of the period valid the forecast is the last day: from the 10th to the 12th
  // gives the 12th. In any other case it is the start date, valid or not.
  C.dPrev = e.dataFim.isValid() && e.dataIni.isValid() ? e.dataFim : e.dataIni;
  C.lotacao = s("lota") == u"1";
  for (const QVariantMap& l : linhas("select * from ordemcoleta where id_tabela=:id and tipo='CTe' order by recno")) {
    cte::OrdemColeta o;
    o.serie = l.value(QStringLiteral("serie")).toString().trimmed();
    o.nOcc = l.value(QStringLiteral("nocc")).toString().trimmed();
    o.dEmi = l.value(QStringLiteral("demi")).toDate();
    o.CNPJ = kvfiscal::SomenteDigitos(l.value(QStringLiteral("cnpj")).toString());
    o.cInt = l.value(QStringLiteral("cint")).toString().trimmed();
    o.IE = l.value(QStringLiteral("ie")).toString().trimmed();
    o.UF = l.value(QStringLiteral("uf")).toString().trimmed();
    o.fone = l.value(QStringLiteral("fone")).toString().trimmed();
    C.ordensColeta.push_back(o);
  }
  for (const QVariantMap& l : linhas("select * from valepedagio where id_tabela=:id and tipo='CTe' order by recno"))
    C.valesPedagio.push_back({kvfiscal::SomenteDigitos(l.value(QStringLiteral("cnpjfornecvale")).toString()),
                              l.value(QStringLiteral("numcomprovantecompra")).toString().trimmed(),
                              kvfiscal::SomenteDigitos(l.value(QStringLiteral("cnpjresponsavelpagto")).toString()),
                              l.value(QStringLiteral("valorvale")).toDouble()});
  // The inner join drops a linked vehicle that no longer exists in veiculofiscal.
  for (const QVariantMap& l :
       linhas("select v.* from relacaoreboque r inner join veiculofiscal v on v.id_veiculo=r.id_veiculo "
              "where r.id_tabela=:id and r.tipo='CTe' order by r.recno")) {
    auto v = [&l](const char* k) { return l.value(QLatin1String(k)).toString().trimmed(); };
    cte::Veiculo x;
    x.cInt = v("id_veiculo");
    x.RENAVAM = v("renavam");
    x.placa = v("placa");
    x.tara = l.value(QStringLiteral("tarakg")).toInt();
    x.capKG = l.value(QStringLiteral("capacidadekg")).toInt();
    x.capM3 = l.value(QStringLiteral("capacidadem3")).toInt();
    // A vehicle is the company's own when its owner's document equals the issuer's. Both sides are
    // reduced to digits so that punctuation doesn't matter, and C.emit must already be filled.
    x.proprio = kvfiscal::SomenteDigitos(v("cpfcnpj")) == kvfiscal::SomenteDigitos(C.emit.CNPJ);
    x.tpVeic = v("tipoveiculo") == u"Reboque" ? 1 : 0;
    // The wheel set and the body by their names in the register; a wheel set the
    // list lacks is "not applicable".
    x.tpRod = codigoNaListaCTe(v("tiporodado"), {u"Truck", u"Toco", u"Cavalo mecânico", u"VAN", u"Utilitário", u"Outros"},
                               1, 0);
    // This list holds "Não aplicável" itself, so counting starts at 0 and "Fechada/Baú" gives 2;
    // the wheel sets start at 1 because their 0 isn't in the list.
    x.tpCar = codigoNaListaCTe(v("tipocarroceria"),
                               {u"Não aplicável", u"Aberta", u"Fechada/Baú", u"Granerela", u"Porta-Contêiner", u"Sider"},
                               0, 0);
    // An owner type not listed gives 2, the same as "Outros".
    x.propTpProp = codigoNaListaCTe(v("tipoproprietario"), {u"TAC agregado", u"TAC independente", u"Outros"}, 0, 2);
    x.UF = v("uf");
    x.propCNPJCPF = kvfiscal::SomenteDigitos(v("cpfcnpj"));
    x.propRNTRC = v("rntrc");
    x.propNome = v("proprietario");
    x.propIE = v("inscricaoestadual");
    x.propUF = v("ufveiculo");
    C.veiculos.push_back(x);
  }
  // Seals are linked by id_undtransporte, which for the 'Cabeçalho' ones holds the bill's id; the
  // filter keeps out seals with another destination.
  for (const QVariantMap& l : linhas("select numerolacre from lacres where id_undtransporte=:id and tipo='CTe' and "
                                     "destinolacre='Cabeçalho' order by recno"))
    C.lacresRodo << l.value(QStringLiteral("numerolacre")).toString().trimmed();
  for (const QVariantMap& l : linhas("select nome,cpf from condutores where id_tabela=:id and tipo='CTe' order by recno"))
    C.motoristas.push_back({l.value(QStringLiteral("nome")).toString().trimmed(),
                            kvfiscal::SomenteDigitos(l.value(QStringLiteral("cpf")).toString())});

  // Insurance (kept; 4.00 has no insurance group), service value and cargo.
  for (const QVariantMap& l : linhas("select * from seguro where id_tabela=:id and tipo='CTe' order by recno desc"))
    C.seguros.push_back({CodigoResponsavelSeguro(l.value(QStringLiteral("respseg")).toString().trimmed()),
                         l.value(QStringLiteral("xseg")).toString().left(30).trimmed(),
                         l.value(QStringLiteral("napol")).toString().trimmed(),
                         l.value(QStringLiteral("naver")).toString().trimmed(), l.value(QStringLiteral("vcarga")).toDouble()});
  // Amounts are read straight from the column as numbers, not through s(), and the three were
  // checked for negatives at the start.
  C.vTPrest = d.value(QStringLiteral("vtprest")).toDouble();
  C.vRec = d.value(QStringLiteral("vrec")).toDouble();
  C.vCarga = d.value(QStringLiteral("valortotalcarga")).toDouble();
  C.proPred = s("propred");
  C.xOutCat = s("xoutcat");
  for (const QVariantMap& l :
       linhas("select cunid,tpmed,qcarga from detalhecarga where id_tabela=:id and tipo='CTe' order by recno desc"))
    C.infQ.push_back({CodigoUnidadeMedida(l.value(QStringLiteral("cunid")).toString()),
                      l.value(QStringLiteral("tpmed")).toString().trimmed(), l.value(QStringLiteral("qcarga")).toDouble()});

  // The NF-e carried (a reference whose key carries model 55).
  for (const QVariantMap& r : linhas("select * from notareferencia where id_tabela=:id and tipo='CTe' and "
                                     "substring(chave,21,2)='55' order by recno")) {
    // In a key the model sits at digits 21 and 22, after the state (2), year and month (4) and
    // CNPJ (14). The select counts on the stored text, before the digits are filtered here.
    cte::DocumentoNFe n;
    n.chave = kvfiscal::SomenteDigitos(r.value(QStringLiteral("chave")).toString());
    n.PIN = r.value(QStringLiteral("pin")).toString().trimmed();
    n.dPrev = r.value(QStringLiteral("dprev")).toDate();
    // The load and transport units are fetched per note by the reference's own id, not the bill's.
    n.unidades = mdfetela::UnidadesDaReferencia(Rede, r.value(QStringLiteral("id_referencia")), QStringLiteral("CTe"));
    C.nfes.push_back(n);
  }
  return true;
}

// Returns true once the bill is built and signed; with SoSemEnvio that doesn't tell whether the
// row was updated. When the bill isn't found it returns false, nothing is written and the
// component's list is left empty.
bool GerarCTe(TZConnection* Rede, cte::TKvCTe& Componente, const DadosMontagemCTe& Dados, int IdCte,
              bool SoSemEnvio) {
  // Emptying the list first makes this bill the only one generated and the one front() returns
  // below.
  Componente.Conhecimentos.clear();
  cte::Conhecimento c;
  if (!MontaConhecimento(Rede, Dados, IdCte, Componente.Config.Ambiente, c)) return false;
  Componente.Conhecimentos.push_back(c);
  Componente.GerarEAssinar();
  // Taken from the component and not from c: the list holds a copy, and the key and XML are those
  // generated there.
  const cte::Conhecimento& g = Componente.Conhecimentos.front();
  // With SoSemEnvio the condition is part of the update itself, so a bill whose autorizacao was
  // filled in meanwhile, even by another station, keeps its stored key and XML. Null and blank
  // both count as not sent.
  ExecutaSqlLancamento(QStringLiteral("update danfecte set CHV_CTe=:chave, xml=:xml where id_cte=:id") +
                           (SoSemEnvio ? QStringLiteral(" and coalesce(trim(autorizacao),'')=''") : QString()),
                       {{QStringLiteral("chave"), g.chave}, {QStringLiteral("xml"), g.xml.toUtf8()},
                        {QStringLiteral("id"), IdCte}},
                       Rede);
  return true;
}

}  // namespace ctetela
