/*
 * Holds the datasets behind the movement screen (the document list, its items, its financial
 * entries) and the rules that read and guard them. The constructor declares the fields from a
 * catalogue and ties text rules and checks to them by name; AplicaTipo lays a document type's
 * settings over that. MontaMovimento opens the list, and ScrollVenda carries its current row into
 * mov_.Documento, the entries and the items. Names looked up for the list's rows stay in
 * lidosNaLista_ until the list is opened or refreshed again. Checks that guard a posting read
 * their rows under lock, so they belong inside its transaction. The estmovdb functions return
 * plain rows and find documents tied to another, such as the pair of an internal transfer.
 */
#include "stock/EstMovDb.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include "common/core/LinhaDaEmpresa.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovFiltroRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace dbmov {

// The statement's values as the access layer binds them.
ParametrosSql parametrosMovimento(const QVariantMap& m) {
  ParametrosSql p;
  for (auto i = m.cbegin(); i != m.cend(); ++i) p.append({i.key(), i.value()});
  return p;
}

// A typed date as its box shows it: dd/mm/yyyy or dd/mm/yy (a two-digit year is
// 20yy); the day's first place left blank (" 1/03/2024") is that day, where the
// trimmed text was no date; a blank inside the day or month no date.
QDate dataDigitadaMov(const QString& Texto) { return DataDigitadaDiaMesAno(Texto); }

// The whole text has to match a format, so the longer ones come first and a text without a time
// falls through to the plain date, at midnight. The result is an invalid QDateTime when none fits,
// which guardaData tells the user.
QDateTime dataHoraDigitadaMov(const QString& Texto) {
  const QString t = Texto.trimmed();
  for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
    const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  for (const char* f : {"dd/MM/yy HH:mm:ss", "dd/MM/yy HH:mm", "dd/MM/yy"}) {
    QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
    // Qt reads a two-digit year as 19yy, so a century is added: "15/03/24 08:30" fails the
    // four-digit formats, is read here as 1924 and returned as 15/03/2024 08:30.
    if (d.isValid()) return d.date().year() < 2000 ? d.addYears(100) : d;
  }
  return {};
}

// The first two characters of the text blank (an empty masked date).
bool inicioEmBrancoMov(const QString& Texto) { return Texto.left(2).trimmed().isEmpty(); }

// A column the dataset lacks reads as empty text instead of raising, and the two readers below
// give zero for it. The same code can thus serve datasets with different columns, but a misspelt
// column name goes unnoticed.
QString textoDoCampoMov(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}
double realDoCampoMov(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsFloat() : 0;
}
qint64 inteiroDoCampoMov(const TDataSet& d, const char* Campo) {
  const TField* f = d.FindField(QString::fromLatin1(Campo));
  return f ? f->AsLargeInt() : 0;
}

// Type codes of one character each, tested with contains(). Since an empty text is contained in
// any text and "01" is contained here too, callers first check that the type is not empty or is a
// single character.
constexpr const char* kTiposSaidaMov = "01568AHLPU";

}  // namespace dbmov

// The order matters: the name is given first because CamposMovimento is asked by it here and again
// in AplicaTipo, declaraCampos creates the fields that vesteCampos then finds, and
// ajustesDeCriacao reaches them by name once every dataset has its own.
TEstoqueArq::TEstoqueArq(TelaMovimento& Tela, MovimentoEmCurso& Movimento, const SessaoMovimento& Sessao)
    : tela_(Tela), mov_(Movimento), sessao_(Sessao), nomes_(Sessao.Rede()) {
  const struct {
    TZQuery* q;
    const char* nome;
    const char* sql;
  } conjuntos[] = {{&Venda, "Venda", "select * from venda"},
                   {&VendaDet, "VendaDet", "select * from vendadet"},
                   {&OsDet, "OsDet", "select * from osdet"},
                   {&RecPag, "RecPag", "select * from recpag"},
                   {&Estoque, "Estoque", "select * from estoque order by codigo,empresa"},
                   {&ImpTmp, "ImpTmp", "select * from vendadet"},
                   {&Etiqueta, "Etiqueta", "select * from Etiqueta"},
                   {&Frete, "Frete", "select * from venda"}};
  for (const auto& c : conjuntos) {
    c.q->SetName(QString::fromLatin1(c.nome));
    c.q->SetConnection(Sessao.Rede());
    c.q->SQL.SetText(QString::fromLatin1(c.sql));
    declaraCampos(*c.q, QString::fromLatin1(c.nome));
    vesteCampos(*c.q, QString::fromLatin1(c.nome));
  }
  ajustesDeCriacao();
  Venda.OnCalcFields = [this](TDataSet* d) { VendaCalcFields(d); };
  // The names kept for the rows are dropped before the list is read and filled again after it. A
  // row calculated between the two finds nothing kept and makes its own lookup, so a name from the
  // previous reading is never shown.
  Venda.BeforeOpen = [this](TDataSet*) { lidosNaLista_.clear(); };
  Venda.AfterOpen = [this](TDataSet*) { leNomesDaLista(); };
  Venda.BeforeRefresh = [this](TDataSet*) { lidosNaLista_.clear(); };
  Venda.AfterRefresh = [this](TDataSet*) { leNomesDaLista(); };
  RecPag.OnCalcFields = [this](TDataSet* d) { RecPagCalcFields(d); };
  VendaDet.OnCalcFields = [this](TDataSet* d) { VendaDetCalcFields(d); };
  OsDet.OnCalcFields = [this](TDataSet* d) { OsDetCalcFields(d); };
  VendaDet.AfterOpen = [this](TDataSet*) { precosVendaLidos_ = false; };
  VendaDet.BeforeScroll = [this](TDataSet* d) { DetalheScroll(d); };
  OsDet.BeforeScroll = [this](TDataSet* d) { DetalheScroll(d); };
  // Only the documents of the companies the user may see are listed.
  if (Sessao.FiltraEmpresas()) {
    Venda.OnFilterRecord = [this](TDataSet* d, bool& Aceita) {
      Aceita = sessao_.EmpresasVisiveis.contains(dbmov::textoDoCampoMov(*d, "empresa"));
    };
    Venda.SetFiltered(true);
  }
  ligaEventosCabecalho();
  ClienteLiberado = QStringLiteral("F");
  ItemJaLancado = Sessao.Config.movimentoitemjalancado;
  LancarKitProducao = Sessao.Config.lancarvendakitproducao;
  ExibirMargemAbaixo = Sessao.Config.vendaexibirmargemabaixo;
  CalculoIcmsSubstituicao = Sessao.Config.metodocalculoicmssubstituicao;
}

TEstoqueArq::~TEstoqueArq() {
  // The handlers capture this object, so they are taken off before Close; otherwise closing a
  // dataset could still call into an object that is being destroyed.
  for (TZQuery* q : {&RecPag, &VendaDet, &OsDet, &Venda, &Frete, &Estoque, &ImpTmp, &Etiqueta}) {
    q->ClearEvents();
    q->Close();
  }
}

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

void TEstoqueArq::declaraCampos(TZQuery& q, const QString& Nome) {
  // Calculated columns are not expected from the select: their values come from the OnCalcFields
  // handlers set in the constructor. The others are filled from the query's columns.
  for (const CampoMovimento& c : CamposMovimento(Nome))
    q.AddField(QString::fromLatin1(c.Coluna), c.Tipo, c.Tamanho,
               (c.Marcas & CampoMovimento::Calculado) ? fkCalculated : fkData);
}

// Puts every attribute back to the catalogue's value, not only those that differ. AplicaTipo
// relies on this to wipe out what the previous document type had changed before it applies the
// next one.
void TEstoqueArq::vesteCampos(TZQuery& q, const QString& Nome) {
  for (const CampoMovimento& c : CamposMovimento(Nome)) {
    TField* f = q.FindField(QString::fromLatin1(c.Coluna));
    if (!f) continue;
    f->SetDisplayLabel(QString::fromUtf8(c.Rotulo));
    f->SetDisplayFormat(QString::fromLatin1(c.Formato));
    f->SetEditMask(QString::fromLatin1(c.Mascara));
    f->SetVisible(!(c.Marcas & CampoMovimento::Oculto));
    f->SetReadOnly(c.Marcas & CampoMovimento::SoLeitura);
    // The origin text serves here as a flag: "R" marks a column painted as read-only, empty text
    // an ordinary one. aplicaAtributos and ajustesDeCriacao keep the same mark in step with the
    // rule they set.
    f->SetOrigin((c.Marcas & CampoMovimento::Cinza) ? QStringLiteral("R") : QString());
    f->SetDisplayWidth(c.Largura);
    // An explicit centre mark wins, then numbers go to the right, as does a column marked for it.
    // Booleans are kept out of the numeric case and go to the left unless marked.
    if (c.Marcas & CampoMovimento::Centro) f->SetAlignment(taCenter);
    else if ((c.Marcas & CampoMovimento::Direita) || (IsNumericType(c.Tipo) && c.Tipo != ftBoolean))
      f->SetAlignment(taRightJustify);
    else f->SetAlignment(taLeftJustify);
    ligaRegra(f, QString::fromLatin1(c.Texto));
    ligaValidacao(f, QString::fromLatin1(c.Validacao));
  }
}

// Lays the session's options and the user's rights over the catalogue's attributes. vesteCampos
// overwrites all of it, so whoever dresses the fields again must call this afterwards, as the
// constructor and AplicaTipo do.
void TEstoqueArq::ajustesDeCriacao() {
  const ConfiguracaoMovimento& o = sessao_.Config;
  const QString formatoData = o.FormatoData.trimmed().isEmpty() ? QStringLiteral("dd/mm/yyyy") : o.FormatoData;
  Venda.FieldByName(QStringLiteral("data"))->SetDisplayFormat(formatoData);
  Venda.FieldByName(QStringLiteral("emissao"))->SetReadOnly(!sessao_.TemDireito(QStringLiteral("movimentoemissaoalterar")));
  const QString& moeda = o.SimboloMoeda;
  for (TZQuery* q : {&Venda, &VendaDet, &OsDet}) q->FieldByName(QStringLiteral("vlcomissao"))->SetDisplayLabel(moeda);
  for (TZQuery* q : {&VendaDet, &OsDet}) {
    q->FieldByName(QStringLiteral("vlipi"))->SetDisplayLabel(QStringLiteral("Ipi ") + moeda);
    q->FieldByName(QStringLiteral("total"))->SetDisplayLabel(QStringLiteral("Total ") + moeda);
  }
  for (const char* c : {"valorprevisto", "valorreal"})
    RecPag.FieldByName(QString::fromLatin1(c))->SetDisplayLabel(QStringLiteral("Valor ") + moeda);
  const bool extras[] = {o.movimentoativarextra1, o.movimentoativarextra2, o.movimentoativarextra3};
  const QString nomes[] = {o.NomeMovimentoExtra1, o.NomeMovimentoExtra2, o.NomeMovimentoExtra3};
  // Index i stands for column i + 1: option and name 0 go to extra1, and 2 to extra3, in both item
  // datasets.
  for (int i = 0; i < 3; ++i)
    for (TZQuery* q : {&VendaDet, &OsDet}) {
      TField* f = q->FieldByName(QStringLiteral("extra") + QString::number(i + 1));
      f->SetVisible(extras[i]);
      f->SetDisplayLabel(nomes[i]);
    }
  for (TZQuery* q : {&VendaDet, &OsDet}) q->FieldByName(QStringLiteral("qtderelacionada"))->SetVisible(o.UnidadeRelacionada);
  // This only turns the two columns on. With the option off they keep the visibility the catalogue
  // gave them.
  if (o.movimentoativarxpednitemped)
    for (const char* c : {"nitemped", "xped"}) VendaDet.FieldByName(QString::fromLatin1(c))->SetVisible(true);
  // The fiscal number, the nature and the object follow the user's rights.
  const struct {
    const char* Campo;
    const char* Direito;
    const char* Regra;
  } guardados[] = {{"nf", "alterarnumeronotafiscal", "VendaNFSetText"},
                   {"natureza", "NaturezaAltera", ""},
                   {"placa", "movimentoobjetoaltera", ""}};
  // With the right, the column takes its own rule; an empty rule name means no handler, so the
  // text is stored as typed. Without it, the ReadOnly rule answers typing with a notice, and the
  // "R" mark paints the column to match.
  for (const auto& g : guardados) {
    TField* f = Venda.FieldByName(QString::fromLatin1(g.Campo));
    const bool pode = sessao_.TemDireito(QString::fromLatin1(g.Direito));
    ligaRegra(f, pode ? QString::fromLatin1(g.Regra) : QStringLiteral("ReadOnly"));
    f->SetOrigin(pode ? QString() : QStringLiteral("R"));
  }
  if (sessao_.Sistema() == u"Durudud" || sessao_.Sistema() == u"Brisvel")
    VendaDet.FieldByName(QStringLiteral("empresabaixa"))->SetVisible(true);
}

// The name is kept even when it selects no handler, so RegraDe still tells which rule was asked
// for. OnSetText is assigned on every path, so nothing of an earlier rule stays on the field.
void TEstoqueArq::ligaRegra(TField* f, const QString& Regra) {
  regras_.insert(f, Regra);
  if (Regra == u"ReadOnly") f->OnSetText = [this](TField* c, const QString& t) { ReadOnly(c, t); };
  else if (Regra == u"DataNula") f->OnSetText = [this](TField* c, const QString& t) { DataNula(c, t); };
  else if (Regra == u"DataHoraNula") f->OnSetText = [this](TField* c, const QString& t) { DataHoraNula(c, t); };
  else if (Regra == u"DataValida") f->OnSetText = [this](TField* c, const QString& t) { DataValida(c, t); };
  else if (Regra == u"Maiusculas") f->OnSetText = [this](TField* c, const QString& t) { Maiusculas(c, t); };
  else if (Regra == u"AlteraLivre") f->OnSetText = [this](TField* c, const QString& t) { AlteraLivre(c, t); };
  else if (Regra == u"UseF3") f->OnSetText = [this](TField* c, const QString& t) { UseF3(c, t); };
  else if (const auto r = regraDoCabecalho(Regra)) f->OnSetText = [this, r](TField* c, const QString& t) { (this->*r)(c, t); };
  // A rule not (yet) written stores the text as typed.
  else f->OnSetText = nullptr;
}

// The header's text rules and checks, by their names.
TEstoqueArq::RegraTexto TEstoqueArq::regraDoCabecalho(const QString& Nome) {
  // Built at the first call and shared by all instances, which works because it holds member
  // pointers and no object; ligaRegra binds them to this one. Names match by exact case, and an
  // unknown one gives nullptr, which ligaRegra takes as no rule. The items' rules are looked up
  // here too, not just the header's.
  static const QHash<QString, RegraTexto> regras{
      {QStringLiteral("MudaEmpresa"), &TEstoqueArq::MudaEmpresa},
      {QStringLiteral("VendaVendedorSetText"), &TEstoqueArq::VendaVendedorSetText},
      {QStringLiteral("VendaNFSetText"), &TEstoqueArq::VendaNFSetText},
      {QStringLiteral("ExigePickup"), &TEstoqueArq::ExigePickup},
      {QStringLiteral("VendaFRETESetText"), &TEstoqueArq::VendaFRETESetText},
      {QStringLiteral("VendaDescontoTotalSetText"), &TEstoqueArq::VendaDescontoTotalSetText},
      {QStringLiteral("VendaAcrescimoTotalSetText"), &TEstoqueArq::VendaAcrescimoTotalSetText},
      {QStringLiteral("VendaVlComissaoSetText"), &TEstoqueArq::VendaVlComissaoSetText},
      {QStringLiteral("VendaDetCODIGOSetText"), &TEstoqueArq::VendaDetCODIGOSetText},
      {QStringLiteral("VendaDetUNIDADESetText"), &TEstoqueArq::VendaDetUNIDADESetText},
      {QStringLiteral("VendaDetQTDESetText"), &TEstoqueArq::VendaDetQTDESetText},
      {QStringLiteral("TotalProduto"), &TEstoqueArq::TotalProduto},
      {QStringLiteral("VendaDetDESCONTOSetText"), &TEstoqueArq::VendaDetDESCONTOSetText},
      {QStringLiteral("VendaDetVLDESCONTOSetText"), &TEstoqueArq::VendaDetVLDESCONTOSetText},
      {QStringLiteral("VendaDetACRESCIMOSetText"), &TEstoqueArq::VendaDetACRESCIMOSetText},
      {QStringLiteral("TotalInvertido"), &TEstoqueArq::TotalInvertido},
      {QStringLiteral("VendaDetIPISetText"), &TEstoqueArq::VendaDetIPISetText},
      {QStringLiteral("VendaDetVLIPISetText"), &TEstoqueArq::VendaDetVLIPISetText},
      {QStringLiteral("VendaDetDESCRICAOSetText"), &TEstoqueArq::VendaDetDESCRICAOSetText},
      {QStringLiteral("VendaDetCODIGOFORNECEDORSetText"), &TEstoqueArq::VendaDetCODIGOFORNECEDORSetText},
      {QStringLiteral("VendaDetVENDEDORSetText"), &TEstoqueArq::VendaDetVENDEDORSetText},
      {QStringLiteral("VendaDetVLCOMISSAOSetText"), &TEstoqueArq::VendaDetVLCOMISSAOSetText},
      {QStringLiteral("VendaDetvalorimportacaoSetText"), &TEstoqueArq::VendaDetvalorimportacaoSetText},
  };
  return regras.value(Nome, nullptr);
}

TEstoqueArq::RegraValidacao TEstoqueArq::validacaoDoCabecalho(const QString& Nome) {
  // Works as the table of text rules does: an unknown or empty name gives nullptr, and
  // ligaValidacao then leaves the field without a check. A new check has to be added here to be
  // reachable by its name.
  static const QHash<QString, RegraValidacao> regras{
      {QStringLiteral("VendaClienteValidate"), &TEstoqueArq::VendaClienteValidate},
      {QStringLiteral("CompraFornecedorValidate"), &TEstoqueArq::CompraFornecedorValidate},
      {QStringLiteral("VendadestinatarioValidate"), &TEstoqueArq::VendadestinatarioValidate},
      {QStringLiteral("VendaVendedorValidate"), &TEstoqueArq::VendaVendedorValidate},
      {QStringLiteral("VendaDetCODIGOValidate"), &TEstoqueArq::VendaDetCODIGOValidate},
      {QStringLiteral("VendaDetDESCRICAOValidate"), &TEstoqueArq::VendaDetDESCRICAOValidate},
      {QStringLiteral("VendaComissaoValidate"), &TEstoqueArq::VendaComissaoValidate},
      {QStringLiteral("VendaDESCONTOTOTALValidate"), &TEstoqueArq::VendaDESCONTOTOTALValidate},
      {QStringLiteral("NaoAlteraComFinanceiro"), &TEstoqueArq::NaoAlteraComFinanceiro},
      {QStringLiteral("VendaPlacaValidate"), &TEstoqueArq::VendaPlacaValidate},
      {QStringLiteral("VendaDetVENDEDORValidate"), &TEstoqueArq::VendaDetVENDEDORValidate},
      {QStringLiteral("VendaDetCOMISSAOValidate"), &TEstoqueArq::VendaDetCOMISSAOValidate},
      {QStringLiteral("VendaDetLUCROPRESUMIDOValidate"), &TEstoqueArq::VendaDetLUCROPRESUMIDOValidate},
      {QStringLiteral("EstoquePRECOCUSTOValidate"), &TEstoqueArq::EstoquePRECOCUSTOValidate},
      {QStringLiteral("OsDetALTURAValidate"), &TEstoqueArq::OsDetALTURAValidate},
      {QStringLiteral("VendaDetinicioservicoValidate"), &TEstoqueArq::VendaDetinicioservicoValidate},
      {QStringLiteral("VendaDetterminoservicoValidate"), &TEstoqueArq::VendaDetterminoservicoValidate},
  };
  return regras.value(Nome, nullptr);
}

void TEstoqueArq::ligaValidacao(TField* f, const QString& Validacao) {
  // As with the rules, the name is kept for ValidacaoDe whether or not a check is found, and the
  // previous OnValidate is replaced either way.
  validacoes_.insert(f, Validacao);
  // The fiscal number's check does nothing; the items' checks come with their
  // own work.
  if (const auto r = validacaoDoCabecalho(Validacao)) f->OnValidate = [this, r](TField* c) { (this->*r)(c); };
  else f->OnValidate = nullptr;
}

QString TEstoqueArq::RegraDe(const TField* Campo) const { return regras_.value(Campo); }
QString TEstoqueArq::ValidacaoDe(const TField* Campo) const { return validacoes_.value(Campo); }

// Each attribute is optional: one that is not given leaves the field as vesteCampos and
// ajustesDeCriacao set it. Keys are column names, and a key without a field is skipped.
void TEstoqueArq::aplicaAtributos(TZQuery& q, const QMap<QString, AtributosCampo>& Atributos) {
  const QString nome = q.Name();
  for (auto i = Atributos.cbegin(); i != Atributos.cend(); ++i) {
    TField* f = q.FindField(i.key());
    if (!f) continue;
    const AtributosCampo& a = i.value();
    if (a.Visivel) f->SetVisible(*a.Visivel);
    if (a.Legenda) f->SetDisplayLabel(*a.Legenda);
    if (a.Formato) f->SetDisplayFormat(*a.Formato);
    if (a.Mascara) f->SetEditMask(*a.Mascara);
    if (a.Largura) f->SetDisplayWidth(*a.Largura);
    if (a.Centro) f->SetAlignment(*a.Centro ? taCenter : taLeftJustify);
    // The position is stored one higher so that zero can mean "no position given": position 0
    // becomes tag 1, and AplicaTipo sets all tags back to 0 before it applies a type.
    if (a.Posicao) f->SetTag(*a.Posicao + 1);
    if (a.Regra) {
      QString r = *a.Regra;
      // "*" asks for the catalogue's own rule again, for instance to lift a ReadOnly set earlier.
      // A column that is not in the catalogue ends with an empty rule, so its text is stored as
      // typed.
      if (r == u"*") {
        r.clear();
        for (const CampoMovimento& c : CamposMovimento(nome))
          if (i.key().compare(QLatin1String(c.Coluna), Qt::CaseInsensitive) == 0) r = QString::fromLatin1(c.Texto);
      }
      ligaRegra(f, r);
      // A read-only column is painted silver; one made editable loses the mark.
      if (r == u"ReadOnly") f->SetOrigin(QStringLiteral("R"));
      else if (!f->Calculated()) f->SetOrigin(QString());
    }
    if (a.Validacao) ligaValidacao(f, *a.Validacao);
  }
}

// Starts over from the catalogue, then the session's adjustments, then the type's attributes. The
// last one applied wins, so a type may override both, and switching types leaves nothing of the
// former type behind.
void TEstoqueArq::AplicaTipo(const ConfiguracaoTipo& Tipo) {
  for (TZQuery* q : {&Venda, &VendaDet, &OsDet}) {
    vesteCampos(*q, q->Name());
    for (TField* f : q->FieldList()) f->SetTag(0);
  }
  ajustesDeCriacao();
  aplicaAtributos(Venda, Tipo.Cabecalho);
  aplicaAtributos(VendaDet, Tipo.VendaDet);
  aplicaAtributos(OsDet, Tipo.OsDet);
}

// ---------------------------------------------------------------------------
// The list and the items
// ---------------------------------------------------------------------------

void TEstoqueArq::abre(TZQuery& q, const ConsultaMovimento& c) {
  // A dataset that already has a connection keeps it; the session's is given only where there is
  // none.
  if (!q.Connection()) q.SetConnection(sessao_.Rede());
  AbreConsultaParametros(&q, q.Connection(), c.Sql, dbmov::parametrosMovimento(c.Parametros));
}

ConsultaMovimento TEstoqueArq::MontaMovimento(const QString& Campo) {
  // The statement is kept because ContaMovimento derives its count from it, so the total refers to
  // the same filter as the rows on screen.
  ultimaLista_ = SqlListaMovimento(mov_, Campo);
  abre(Venda, ultimaLista_);
  // With no document in the list, the items are still rebuilt, for a blank number and company, so
  // that those of the former document do not stay on screen.
  if (Venda.IsEmpty()) MontaDetalhe(QString());
  return ultimaLista_;
}

// Needs MontaMovimento to have run first, as it counts what ultimaLista_ selects. A query of its
// own leaves the list's cursor alone. A count that fails to open gives 0, and the result is also
// stored for the captions.
qint64 TEstoqueArq::ContaMovimento() {
  const ConsultaMovimento c = SqlContaMovimento(ultimaLista_, mov_.Tipo.TabelaMovimento);
  TZQuery q(sessao_.Rede());
  AbreConsultaParametros(&q, sessao_.Rede(), c.Sql, dbmov::parametrosMovimento(c.Parametros));
  mov_.Lista.TotalFiltrado = (q.Active() && !q.IsEmpty()) ? q.Fields(0)->AsLargeInt() : 0;
  return mov_.Lista.TotalFiltrado;
}

void TEstoqueArq::MontaDetalhe(const QString& Ordem) {
  const bool temLinha = Venda.Active() && !Venda.IsEmpty();
  const QString numero = temLinha ? dbmov::textoDoCampoMov(Venda, "Numero") : QString();
  const QString empresa = temLinha ? dbmov::textoDoCampoMov(Venda, "empresa") : QString();
  // Whether an item is being inserted is asked before the statement is opened, as reopening the
  // dataset changes its state. Without a current document, number and company are blank.
  ultimosItens_ = SqlItensMovimento(mov_, numero, empresa, Ordem, Itens().State() == dsInsert);
  abre(Itens(), ultimosItens_);
  mov_.Documento.QtdeItens = Itens().Active() ? Itens().RecordCount() : 0;
  // The caption counts the items shown, after an item stored or deleted too.
  tela_.DefineLegenda(
      LegendaComItens(tela_.Legenda(), mov_.Documento.QtdeItens, mov_.Historico, mov_.Lista.TotalFiltrado));
  tela_.VesteItens();
  AbrirFrete();
}

// ---------------------------------------------------------------------------
// Moving between documents
// ---------------------------------------------------------------------------

void TEstoqueArq::LeDocumento() {
  // Filled from scratch so that an empty list leaves a blank document instead of the values of the
  // last one.
  DocumentoMovimento d;
  if (Venda.Active() && !Venda.IsEmpty()) {
    d.Recno = dbmov::inteiroDoCampoMov(Venda, "recno");
    d.Numero = dbmov::textoDoCampoMov(Venda, "Numero");
    d.Empresa = dbmov::textoDoCampoMov(Venda, "empresa");
    d.Cliente = dbmov::textoDoCampoMov(Venda, "cliente");
    d.Tipo = dbmov::textoDoCampoMov(Venda, "tipo");
    d.Placa = dbmov::textoDoCampoMov(Venda, "placa");
    d.Nf = dbmov::textoDoCampoMov(Venda, "nf");
    d.Total = dbmov::realDoCampoMov(Venda, "total");
    d.DescontoTotal = dbmov::realDoCampoMov(Venda, "descontototal");
    d.AcrescimoTotal = dbmov::realDoCampoMov(Venda, "acrescimototal");
    d.Frete = dbmov::realDoCampoMov(Venda, "frete");
  }
  // These two are not header columns: MontaDetalhe counts the items and Debitos finds the entries.
  // They are carried over, since replacing the whole structure would lose them each time the row
  // is read again.
  d.QtdeItens = mov_.Documento.QtdeItens;
  d.TemFinanceiro = mov_.Documento.TemFinanceiro;
  mov_.Documento = d;
}

// LeDocumento comes first because the later steps read or update mov_.Documento: Debitos sets
// TemFinanceiro in it and MontaDetalhe the item count, both used afterwards by the caption and by
// the checks on editing.
void TEstoqueArq::ScrollVenda() {
  LeDocumento();
  // LePrecoCliente reads only while this is empty, so clearing it makes the next call look up the
  // new document's customer.
  TabelaPrecoCliente.clear();
  Debitos(tela_.CampoOrdemFinanceiro());
  // Goes back to the value set at construction, so what was set for one document is not carried
  // over to the next.
  ClienteLiberado = QStringLiteral("F");
  if (tela_.ItensVisiveis()) MontaDetalhe(mov_.Lista.CampoOrdemItens);
  mov_.Documento.QtdeItens = Itens().Active() ? Itens().RecordCount() : 0;
  tela_.DefineLegenda(
      LegendaComItens(tela_.Legenda(), mov_.Documento.QtdeItens, mov_.Historico, mov_.Lista.TotalFiltrado));
  tela_.MostraDescontoPercentual(
      TextoDescontoPercentual(double(mov_.Documento.DescontoTotal), double(mov_.Documento.Total)));
}

void TEstoqueArq::LePrecoCliente() {
  // Read on demand and then kept until the next scroll. A customer without a price list leaves the
  // text empty, so the next call asks the database again.
  if (!TabelaPrecoCliente.isEmpty() || !Venda.Active() || Venda.IsEmpty()) return;
  const QString tipo = dbmov::textoDoCampoMov(Venda, "tipo");
  // The length is checked because contains() looks for a substring: a type of "01" would pass as
  // an outgoing one, and so would an empty type.
  if (tipo.size() != 1 || !QString::fromLatin1(dbmov::kTiposSaidaMov).contains(tipo)) return;
  // The price list of the document's company's customer.
  TabelaPrecoCliente = estmovdb::LeLinha(sessao_.Rede(),
                                         QStringLiteral("select preco from cliente where fantasia=:c") +
                                             EmpresaPrimeiroSql(),
                                         {{QStringLiteral("c"), dbmov::textoDoCampoMov(Venda, "cliente")},
                                          {QStringLiteral("empresa"), dbmov::textoDoCampoMov(Venda, "empresa")}})
                           .Texto("preco");
}

// Answers true at the first statement that finds an entry. The shared locks last until the
// transaction ends, so the answer can be relied on only inside a posting; outside one, an entry
// could be added right after the reading.
bool TemFinanceiroTravado(const ContextoFinanceiro& C, TZConnection* Rede) {
  for (const ConsultaMovimento& q : SqlFinanceiroMovimento(C)) {
    ParametrosSql p;
    for (auto i = q.Parametros.cbegin(); i != q.Parametros.cend(); ++i) p.append({i.key(), i.value()});
    // A union (the open and the archived entries, in cloud mode) takes no lock
    // as a whole: each of its selects is read under lock on its own, so a
    // payment posting at another workstation is waited for there too.
    for (const QString& parte : q.Sql.split(QLatin1String(" union "), Qt::SkipEmptyParts, Qt::CaseInsensitive))
      if (!estmovdb::LeLinhas(Rede, parte + QStringLiteral(" lock in share mode"), p).isEmpty()) return true;
  }
  return false;
}

// Returns the recnos of the listed entries that still exist and still belong to the document, each
// locked for the rest of the posting. With 10, 11 and 12 listed and 11 deleted meanwhile, the
// result is 10 and 12.
QList<qint64> TravaEntradasListadas(TZConnection* Rede, const QList<EntradaListada>& Listadas, const QString& Numero,
                                    const QString& Refazer) {
  QList<qint64> r;
  for (const EntradaListada& l : Listadas) {
    const estmovdb::LinhaLida e = estmovdb::LeLinha(
        Rede, QStringLiteral("select documento from recpag where recno=:r for update"), {{QStringLiteral("r"), l.Recno}});
    if (!e.Achou) continue;
    // An entry that now belongs to another document is not skipped as a deleted one is: the
    // exception ends the whole posting, since what the user saw on screen no longer holds. Refazer
    // closes the message.
    if (e.Texto("documento") != l.Documento)
      throw EDatabaseError(QStringLiteral("a conta [") + l.Documento + QStringLiteral("] do movimento ") + Numero +
                           QStringLiteral(" passou ao documento [") + e.Texto("documento") +
                           QStringLiteral("] em outra estação depois que a tela o leu, ") + Refazer);
    r << l.Recno;
  }
  return r;
}

// An empty result means that the item may be added. The texts begin with a blank so that the
// user's name can go before them. TemPagamentos is called only once the test on the linked
// document has passed, so its reading is spared when that test already refuses.
QString RecusaNovoItem(const QString& Placa, const QString& Nf, const QString& Tipo, const QString& Numero,
                       const QString& NomeTipo, const std::function<bool()>& TemPagamentos) {
  if (Placa.contains(QLatin1String("SI")) || Placa.contains(QLatin1String("EI")))
    return QStringLiteral(" não é possível incluir itens em um movimento que tenha outro movimento vínculado crie "
                          "outra Movimento de ") +
           NomeTipo + QStringLiteral(" e inclua o novo ítem !!!");
  if (TemPagamentos())
    return QStringLiteral(" não é possível incluir itens em um movimento que já tenha pagamentos associados a ele, "
                          "para tal é necessário excluir todos os pagamentos referentes a [") +
           Numero + QStringLiteral("] no Módulo Financeiro.");
  // The fiscal number blocks new items only for these one-character types; for others it is
  // ignored here, for instance in a type "D" document, where the same column may name a single
  // sale.
  if (!Nf.trimmed().isEmpty() && Tipo.size() == 1 && QStringLiteral("01568A").contains(Tipo))
    return QStringLiteral(" não é possível incluir um ítem no movimento com documento fiscal associada !!!");
  return {};
}

// In a document of type "D" the nf column can hold the number of another document, which starts
// with "VN", instead of a fiscal number. Code that treats nf as a fiscal number has to rule this
// case out first.
bool NfNomeiaVendaUnica(const QString& Tipo, const QString& Nf) {
  return Tipo.trimmed() == u"D" && Nf.trimmed().startsWith(QLatin1String("VN"));
}

QString NfQueSegueOMovimento(const QString& Tipo, const QString& Nf) {
  // For type "D" with nf "VN-000123" the result is empty; for type "D" with nf "4567", or any
  // other type, nf comes back as it is.
  return NfNomeiaVendaUnica(Tipo, Nf) ? QString() : Nf;
}

ContextoFinanceiro TEstoqueArq::contextoFinanceiro(const QString& Coluna) const {
  // Everything about the document is taken from the list's current row, which may be older than
  // what is stored. A caller that has read the header again lays the fresh values over this with
  // ContextoDoCabecalho.
  ContextoFinanceiro c;
  c.Numero = dbmov::textoDoCampoMov(Venda, "Numero");
  c.Empresa = dbmov::textoDoCampoMov(Venda, "empresa");
  c.Cliente = dbmov::textoDoCampoMov(Venda, "cliente");
  c.Nf = dbmov::textoDoCampoMov(Venda, "nf");
  c.Placa = dbmov::textoDoCampoMov(Venda, "placa");
  c.Tipo = dbmov::textoDoCampoMov(Venda, "tipo");
  c.Frete = dbmov::realDoCampoMov(Venda, "frete");
  c.Total = dbmov::realDoCampoMov(Venda, "total");
  c.Historico = mov_.Historico;
  c.Nuvem = sessao_.Modulo() == QLatin1String(kModuloNuvem);
  c.Coluna = Coluna;
  c.TiposSaida = QString::fromLatin1(dbmov::kTiposSaidaMov);
  return c;
}

void TEstoqueArq::recusaValoresPagosNaEdicao(bool MudaValores, const QString& Texto) {
  // When entries were already listed there is nothing new to find, and the caller is expected to
  // have refused by then, as DescontoPercentual does. The reading is also spared for history
  // documents and for edits that leave the values alone.
  if (mov_.Historico || mov_.Documento.TemFinanceiro || !MudaValores) return;
  // The header's row first, locked until the posting ends: a payment of the
  // document being posted at another workstation (which locks it too) commits
  // before the entries are read, and one that comes later waits for this
  // posting and finds the new total. The entries are then read as stored now.
  if (const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt(); recno > 0)
    estmovdb::LeLinhas(sessao_.Rede(),
                       QStringLiteral("select recno from ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                           QStringLiteral(" where recno=:r for update"),
                       {{QStringLiteral("r"), recno}});
  if (!TemFinanceiroTravado(contextoFinanceiro(QString()), sessao_.Rede())) return;
  // An exception and not a return value, so that the posting around it is undone; the caller
  // catches EPagoNaEdicao outside the posting and tells the user. The user's name goes in front
  // here, so Texto must come without it.
  throw EPagoNaEdicao(sessao_.Apelido() +
                      (Texto.isEmpty() ? QStringLiteral(" não é possível alterar valores de um movimento que já tenha "
                                                        "pagamentos associados a ela, para tal é necessário excluir "
                                                        "todos os pagamentos referentes a [") +
                                             dbmov::textoDoCampoMov(Venda, "Numero") +
                                             QStringLiteral("] no Módulo Financeiro.")
                                       : Texto));
}

void TEstoqueArq::Debitos(const QString& Coluna) {
  const QString tipo = dbmov::textoDoCampoMov(Venda, "tipo");
  // The corrected value is shown for outgoing types only. The test for an empty type is needed
  // because contains() is true for an empty text.
  RecPag.FieldByName(QStringLiteral("corrigido"))
      ->SetVisible(!tipo.isEmpty() && QString::fromLatin1(dbmov::kTiposSaidaMov).contains(tipo));
  RecPag.SetConnection(sessao_.Rede());
  // Makes RecPagCalcFields ask the server for today's date once for this listing. It has to be
  // reset before the openings below, as they calculate the rows.
  hojeLido_ = false;
  // Opens the dataset without rows but with its columns, so that a list without a document shows
  // no entries left from the former one.
  AbreConsulta(&RecPag, sessao_.Rede(), QStringLiteral("select * from recpag limit 0,0"));
  ultimoFinanceiro_ = {};
  const bool temLinha = Venda.Active() && !Venda.IsEmpty();
  if (temLinha) {
    const QList<ConsultaMovimento> consultas = SqlFinanceiroMovimento(contextoFinanceiro(Coluna));
    for (const ConsultaMovimento& q : consultas) {
      // The statements are tried in their order until one brings entries; the rest are not run.
      // ultimoFinanceiro_ ends as the one shown or, when none finds anything, as the last one
      // tried.
      abre(RecPag, q);
      ultimoFinanceiro_ = q;
      if (RecPag.Active() && !RecPag.IsEmpty()) break;
    }
  }
  mov_.Documento.TemFinanceiro = RecPag.Active() && !RecPag.IsEmpty();
  tela_.VesteFinanceiro();
}

// ---------------------------------------------------------------------------
// Calculated fields
// ---------------------------------------------------------------------------

QString TEstoqueArq::NomeDoCliente(qint64 IdCliente, qint64 IdClipot, qint64 IdFornecedor, const QString& Cliente) {
  // Looks for the name by the customer's id, then the prospect's, then the supplier's, and falls
  // back on the name written in the document. An id of zero or less is skipped, and an id whose
  // row is gone passes on to the next one.
  const struct {
    qint64 id;
    const char* tabela;
    const char* sql;
  } buscas[] = {{IdCliente, "cliente", "select fantasia from cliente where id_cliente=:id limit 0,1"},
                {IdClipot, "clipot", "select fantasia from clipot where id_cliente=:id limit 0,1"},
                {IdFornecedor, "fornec", "select fantasia from fornec where id_fornecedor=:id limit 0,1"}};
  for (const auto& b : buscas) {
    if (b.id <= 0) continue;
    // The table is part of the key because the three kinds of id are numbered separately: customer
    // 7 is "cliente:7" and prospect 7 is "clipot:7". leNomesDaLista writes the same keys, so both
    // must change together.
    const QString chave = QLatin1String(b.tabela) + u':' + QString::number(b.id);
    if (const auto i = lidosNaLista_.constFind(chave); i != lidosNaLista_.cend()) return *i;
    AbreConsultaParametros(&nomes_, sessao_.Rede(), QString::fromLatin1(b.sql), {{QStringLiteral("id"), b.id}});
    if (nomes_.Active() && !nomes_.IsEmpty()) return nomes_.Fields(0)->AsString();
  }
  return Cliente;
}

// The names of the list's customers, prospects and suppliers, and the service
// type and km of its service orders, read in one statement each as the list
// opens (a row calculated before, or added later, reads its own).
void TEstoqueArq::leNomesDaLista() {
  // For a list of 200 documents this takes at most four statements instead of one or more for each
  // row. Below two rows nothing would be gained, and the row reads its own.
  lidosNaLista_.clear();
  const int linhas = Venda.DisplayRowCount();
  if (linhas < 2) return;
  const bool os = mov_.Tipo.TabelaMovimento.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0;
  QList<QVariantList> ids[4];
  QSet<qint64> vistos[4];
  const char* colunas[] = {"id_cliente", "id_clipot", "id_fornecedor", "recno"};
  for (int r = 0; r < linhas; ++r) {
    // While this object lives, the reads of Venda below give the values of row r, without moving
    // the list's cursor and so without setting off its scroll events.
    const TDataSet::DisplayRecord linha(Venda, r);
    for (int k = 0; k < 4; ++k) {
      if (k == 3 && !os) continue;
      const qint64 id = dbmov::inteiroDoCampoMov(Venda, colunas[k]);
      // Zero stands for no link. A customer with several documents in the list is asked for once.
      if (id > 0 && !vistos[k].contains(id)) {
        vistos[k].insert(id);
        ids[k].append(QVariantList{QVariant(id)});
      }
    }
  }
  const struct {
    const char* chave;
    const char* sql;
  } leituras[] = {{"cliente", "select id_cliente,fantasia from cliente where id_cliente in "},
                  {"clipot", "select id_cliente,fantasia from clipot where id_cliente in "},
                  {"fornec", "select id_fornecedor,fantasia from fornec where id_fornecedor in "},
                  {"os", "select recno,tiposervico,km from os where recno in "}};
  for (int k = 0; k < 4; ++k) {
    if (ids[k].isEmpty()) continue;
    ParametrosSql p;
    QString lista = ParametrosLinhas(ids[k], p);
    // ParametrosLinhas gives one bracketed group per value, as for an insert; the groups are
    // flattened into the plain list that "in" takes, so (x),(y) becomes x,y.
    lista.replace(QStringLiteral("),("), QStringLiteral(",")).remove(u'(').remove(u')');
    TZQuery q(sessao_.Rede());
    AbreConsultaParametros(&q, sessao_.Rede(), QLatin1String(leituras[k].sql) + u'(' + lista + u')', p);
    for (q.First(); q.Active() && !q.Eof(); q.Next()) {
      const QString chave = QLatin1String(leituras[k].chave) + u':' + q.Fields(0)->AsString();
      // The two values of a service order go into one text, parted by a control character that
      // typed text does not hold; VendaCalcFields splits them at the same character, in this
      // order.
      if (k == 3) lidosNaLista_.insert(chave, q.Fields(1)->AsString() + QChar(0x1F) + q.Fields(2)->AsString());
      else if (!lidosNaLista_.contains(chave)) lidosNaLista_.insert(chave, q.Fields(1)->AsString());
    }
  }
}

FiguraNota TEstoqueArq::FiguraNotaDaLinha() {
  if (!Venda.Active() || Venda.IsEmpty() || dbmov::textoDoCampoMov(Venda, "tiponota") != u"E") return FiguraNota::Nenhuma;
  const QString empresa = dbmov::textoDoCampoMov(Venda, "empresa"), numero = dbmov::textoDoCampoMov(Venda, "Numero"),
                nf = dbmov::textoDoCampoMov(Venda, "nf");
  // The result is kept beside the names under its own prefix, a missing note included, so drawing
  // the row again costs no query. nf is in the key so that a number given later is looked up
  // afresh; a change that leaves nf alone shows after the list is opened or refreshed.
  const QString chave = QStringLiteral("nfe:") + empresa + QChar(0x1F) + numero + QChar(0x1F) + nf;
  if (const auto i = lidosNaLista_.constFind(chave); i != lidosNaLista_.cend()) return FiguraNota(i->toInt());
  FiguraNota f = FiguraNota::Nenhuma;
  // Service orders have their note's data in the os table, found by company and number; other
  // documents go through the NF-e key.
  if (numero.contains(QLatin1String("OS"))) {
    AbreConsultaParametros(&nomes_, sessao_.Rede(), QStringLiteral("select nf,protocolo from os where empresa=:e and numero=:n limit 1"),
                           {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero}});
    if (nomes_.Active() && !nomes_.IsEmpty()) f = FiguraDaNotaOs(nomes_.Fields(0)->AsString(), nomes_.Fields(1)->AsString());
  } else {
    f = FiguraDaNota(ChaveNfeMovimento(sessao_.Rede(), empresa, numero, nf));
  }
  lidosNaLista_.insert(chave, QString::number(int(f)));
  return f;
}

void TEstoqueArq::VendaCalcFields(TDataSet* Dados) {
  TDataSet& d = Dados ? *Dados : Venda;
  if (mov_.Tipo.TabelaMovimento.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0) {
    const qint64 recno = dbmov::inteiroDoCampoMov(d, "recno");
    QStringList valores;
    // Uses what leNomesDaLista read, and asks the database only for a row that was not covered by
    // it, such as one calculated while the list is still opening.
    if (const auto i = lidosNaLista_.constFind(QStringLiteral("os:") + QString::number(recno));
        i != lidosNaLista_.cend()) {
      valores = i->split(QChar(0x1F));
    } else {
      AbreConsultaParametros(&nomes_, sessao_.Rede(),
                             QStringLiteral("select tiposervico,km from os where recno=:recno"),
                             {{QStringLiteral("recno"), recno}});
      if (nomes_.Active() && !nomes_.IsEmpty()) valores = {nomes_.Fields(0)->AsString(), nomes_.Fields(1)->AsString()};
    }
    // value() gives an empty text when the service order was not found and the list is empty,
    // where an index would run past its end.
    d.FieldByName(QStringLiteral("tiposervico"))->SetAsString(valores.value(0));
    d.FieldByName(QStringLiteral("km"))->SetAsString(valores.value(1));
  }
  d.FieldByName(QStringLiteral("nomecliente"))
      ->SetAsString(NomeDoCliente(dbmov::inteiroDoCampoMov(d, "id_cliente"), dbmov::inteiroDoCampoMov(d, "id_clipot"),
                                  dbmov::inteiroDoCampoMov(d, "id_fornecedor"), dbmov::textoDoCampoMov(d, "cliente")));
}

void TEstoqueArq::RecPagCalcFields(TDataSet* Dados) {
  TDataSet& d = Dados ? *Dados : RecPag;
  // Today comes from the server, so that workstations with different clocks show the same
  // corrected value. It is read once for the whole listing, because this handler runs for every
  // row.
  if (!hojeLido_) {
    hojeServidor_ = DateToQDate(AgoraServidor(sessao_.Rede()).Data);
    hojeLido_ = true;
  }
  const double previsto = dbmov::realDoCampoMov(d, "valorprevisto");
  const TField* venc = d.FindField(QStringLiteral("datavencimento"));
  const TField* pago = d.FindField(QStringLiteral("datapagamento"));
  const QDate vencimento = venc && !venc->IsNull() ? venc->Value().toDate() : QDate();
  // An entry counts as paid only with a valid payment date; a null or unusable one leaves it open.
  // A missing due date is handed on as a null QDate.
  const bool quitado = pago && !pago->IsNull() && pago->Value().toDate().isValid();
  d.FieldByName(QStringLiteral("corrigido"))
      ->SetAsFloat(ValorCorrigido(previsto, vencimento, quitado, hojeServidor_, sessao_.Config.MultaAtraso,
                                  sessao_.Config.JurosMora));
}

// ---------------------------------------------------------------------------
// The rules every column shares
// ---------------------------------------------------------------------------

void TEstoqueArq::aviso(const QString& Texto, const QString& Titulo, const QString& Tipo) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
}

void TEstoqueArq::ReadOnly(TField*, const QString&) {
  // The typed text is not stored, so the field keeps its value.
  aviso(sessao_.Apelido() + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"));
}

// A blank date empties the field; one that is no date is told and empties it.
void TEstoqueArq::guardaData(TField* Campo, const QString& Texto, bool ComHora) {
  // The first two characters decide: an empty mask such as "  /  /    " clears the field without a
  // notice, while " 1/03/2024" has its day in the second place and goes on to be read.
  if (dbmov::inicioEmBrancoMov(Texto)) {
    Campo->Clear();
    return;
  }
  const QVariant valor = ComHora ? QVariant(dbmov::dataHoraDigitadaMov(Texto)) : QVariant(dbmov::dataDigitadaMov(Texto));
  if (!(ComHora ? valor.toDateTime().isValid() : valor.toDate().isValid())) {
    aviso(ComHora ? QStringLiteral("Data Hora Invalida !!!") : QStringLiteral("Data Invalida !!!"));
    Campo->Clear();
    return;
  }
  Campo->SetValue(valor);
}

void TEstoqueArq::DataNula(TField* Campo, const QString& Texto) { guardaData(Campo, Texto, false); }

void TEstoqueArq::DataHoraNula(TField* Campo, const QString& Texto) { guardaData(Campo, Texto, true); }

void TEstoqueArq::DataValida(TField* Campo, const QString& Texto) {
  // Concerns only the list's own date column, and only when the type grants neither right. A
  // document still being inserted may always be given its date.
  if (Campo == Venda.FindField(QStringLiteral("data")) && !mov_.Tipo.PermiteAlterar &&
      !mov_.Tipo.PermiteAlterarData && Venda.State() != dsInsert) {
    aviso(sessao_.Apelido() + QStringLiteral(" você não tem direito a alterar a data neste movimento, operação "
                                             "Abortada !!!"),
          QStringLiteral("Operação Incorreta !!!"));
    // The edit is cancelled before Abort, which raises a silent exception: nothing below runs and
    // the caller's storing of the text stops there.
    tela_.CancelaEdicao();
    Abort();
  }
  // Unlike DataNula, a blank date gets no silent pass here: it is told as invalid like any other
  // text that is no date, and the field is emptied.
  const QDate d = dbmov::dataDigitadaMov(Texto);
  if (!d.isValid()) {
    aviso(QStringLiteral("Data Invalida !!!"));
    Campo->Clear();
    return;
  }
  Campo->SetValue(d);
}

void TEstoqueArq::Maiusculas(TField* Campo, const QString& Texto) {
  // The company has to be chosen before the customer, but this is asked only while the company
  // column is visible, as otherwise the user could not fill it in. The typed customer is then
  // dropped and the field keeps its value.
  if (Campo == Venda.FindField(QStringLiteral("cliente")) && mov_.Tipo.Tipo != TipoMovimento::DevolucaoVendaConsignada &&
      Venda.FieldByName(QStringLiteral("empresa"))->Visible() &&
      Venda.FieldByName(QStringLiteral("empresa"))->AsString().trimmed().isEmpty()) {
    aviso(sessao_.Apelido() + QStringLiteral(" defina primeiro a Empresa !!!"), QStringLiteral("Atenção"),
          QStringLiteral("ERRO"));
    return;
  }
  Campo->SetAsString(RetiraCaracteresSql(Texto.trimmed()));
}

void TEstoqueArq::AlteraLivre(TField* Campo, const QString& Texto) {
  if (mov_.Tipo.Tipo == TipoMovimento::Venda) {
    aviso(QStringLiteral("você não tem direito a alterar esse campo !!!"));
    return;
  }
  Campo->GravaTextoDigitado(Texto);
}

void TEstoqueArq::UseF3(TField*, const QString&) {
  aviso(sessao_.Apelido() + QStringLiteral(" use F3, F4 para alterar esse campo !!!"));
}

void TEstoqueArq::DetalheScroll(TDataSet*) {
  // This runs before the cursor moves, where an exception would stop the move. A status line that
  // cannot be written is no reason to hold the user on the row, so the failure is swallowed.
  try {
    tela_.EscreveStatus(QString());
  } catch (...) {
  }
}

void TEstoqueArq::Alinhamento(TField* Campo, const QString& Palavra) {
  if (!Campo) return;
  // Any other word leaves the alignment as it is.
  if (Palavra == u"centro") Campo->SetAlignment(taCenter);
  else if (Palavra == u"esquerda") Campo->SetAlignment(taLeftJustify);
}

// ---------------------------------------------------------------------------
// The percentage discount
// ---------------------------------------------------------------------------

AvisoMovimento TEstoqueArq::DescontoPercentual(const QString& Texto) {
  if (!Venda.Active() || Venda.IsEmpty()) {
    tela_.MostraDescontoPercentual(QStringLiteral("0,00"));
    return {};
  }
  // The current row is read again so that the checks and the posting below work on the document
  // now selected.
  LeDocumento();
  const DocumentoMovimento& doc = mov_.Documento;
  if (doc.TemFinanceiro) return AvisoDescontoComFinanceiro(sessao_.Apelido(), doc.Numero);
  const NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{2, 100, false});
  if (!n.Valido) return {TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Valor desconto percentual"), n)};
  // One posting: a payment another workstation posted since the entries were
  // listed refuses the discount as a listed one does, and the items are summed
  // under the header's lock, so one posted there meanwhile is in the base. The
  // base is the goods the document sells: neither a removed line nor the goods
  // given back in an exchange, which its total leaves out.
  try {
    ExecutaLancamento(
        [&] {
          // The notice is asked for without the user's name, because recusaValoresPagosNaEdicao
          // puts it in front. The call comes first as it also locks the header, and the sum and
          // the total that follow depend on that lock.
          recusaValoresPagosNaEdicao(true, AvisoDescontoComFinanceiro(QString(), doc.Numero).Texto);
          TZQuery soma(sessao_.Rede());
          AbreConsultaParametros(&soma, sessao_.Rede(),
                                 QStringLiteral("select coalesce(sum(total),0) from ") +
                                     NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                                     QStringLiteral(" where numero=:numero and empresa=:empresa and ") +
                                     QLatin1String(estmovdb::kLinhaQueConta),
                                 {{QStringLiteral("numero"), doc.Numero}, {QStringLiteral("empresa"), doc.Empresa}});
          // A document without counting items gives a base of zero through the coalesce, and so
          // does a sum that did not open.
          const Currency base =
              (soma.Active() && !soma.IsEmpty()) ? Currency(soma.Fields(0)->AsFloat()) : Currency();
          const ValoresDesconto d = CalculaDescontoPercentual(base, n.Valor);
          // The total by the one formula with the new discount: the items' IPI,
          // ICMS-ST and freight and the header's surcharge, freight and import as
          // stored (another workstation may have changed them) stay in it.
          ValoresCabecalho cabecalho = valoresCabecalhoTravado(doc.Recno);
          cabecalho.Desconto = d.Desconto;
          const Currency total = CalculaTotal(doc.Numero, doc.Empresa, texto("cliente"), cabecalho, false).Total;
          ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                                   QStringLiteral(" set descontototal=:desconto, total=:total where recno=:recno"),
                               {{QStringLiteral("desconto"), double(d.Desconto)},
                                {QStringLiteral("total"), double(total)},
                                {QStringLiteral("recno"), doc.Recno}},
                               sessao_.Rede());
        },
        sessao_.Rede());
  } catch (const EPagoNaEdicao& e) {
    // The posting has been undone by now. Listing the entries again shows the payment that caused
    // the refusal and sets TemFinanceiro, so the next attempt is refused before any posting
    // starts.
    Debitos(tela_.CampoOrdemFinanceiro());
    AvisoMovimento a;
    a.Texto = e.mensagem();
    a.Tipo = QStringLiteral("ERRO");
    return a;
  }
  releNoRegistro(doc.Recno);
  tela_.MostraDescontoPercentual(
      TextoDescontoPercentual(double(mov_.Documento.DescontoTotal), double(mov_.Documento.Total)));
  return {};
}

// The return work table is this workstation's own: in cloud mode the temporary
// connection is the shared database, where another workstation makes its own.
QString TEstoqueArq::TabelaDevolucoes() const { return sessao_.TabelaMaquina(QStringLiteral("detx")); }

// The list read again on the same document, without the moves of a scroll.
void TEstoqueArq::releNoRegistro(qint64 Recno) {
  // Refresh and Locate both move the cursor and would run the scroll's work, with its queries for
  // entries and items. The handler is set aside for the two calls, and LeDocumento then takes the
  // stored values into mov_.Documento, leaving the item count and TemFinanceiro as they were.
  const TDataSetNotifyEvent rolagem = Venda.AfterScroll;
  Venda.AfterScroll = nullptr;
  Venda.Refresh();
  Venda.Locate(QStringLiteral("recno"), Recno);
  Venda.AfterScroll = rolagem;
  LeDocumento();
}

void TEstoqueArq::RecriaDevolucoes() {
  // Without a temporary connection of its own, the session's table goes into the shared database;
  // TabelaDevolucoes gives it a name of this workstation's.
  TZConnection* tmp = sessao_.Tmp() ? sessao_.Tmp() : sessao_.Rede();
  const QString tabela = NomeSqlSeguro(TabelaDevolucoes());
  ExecutaSql(QStringLiteral("drop table ") + tabela, tmp);
  // The "limit 0,0" copies the columns of the workstation's tempdetalhe table and none of its
  // rows, so that table must already exist on the same connection. MySQL does not carry indexes
  // over in such a copy.
  ExecutaSql(QStringLiteral("create table ") + tabela + QStringLiteral(" select * from ") +
                 NomeSqlSeguro(sessao_.TabelaMaquina(QStringLiteral("tempdetalhe"))) + QStringLiteral(" limit 0,0"),
             tmp);
}

// ---------------------------------------------------------------------------
// Rows read by the header's rules
// ---------------------------------------------------------------------------

namespace estmovdb {

QString LinhaLida::Texto(const char* Coluna) const {
  // A number column's value in the program's form ("1,65"), as a field's text
  // gives it: QVariant writes "1.65", which the text readers would take for 165.
  const QVariant v = Valor(Coluna);
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return FloatToStr(v.toDouble());
  return v.toString();
}
// For number columns: null reads as 0, and so does a text such as "1,65", because the conversion
// expects a decimal point.
double LinhaLida::Numero(const char* Coluna) const { return Valor(Coluna).toDouble(); }

// Lays the stored header over a context built from the screen. Number, company, ordering column
// and the history and cloud marks stay as given; the fields that decide which entries belong to
// the document come from Cabecalho, so it must have been read with all six columns.
ContextoFinanceiro ContextoDoCabecalho(ContextoFinanceiro C, const LinhaLida& Cabecalho) {
  C.Nf = Cabecalho.Texto("nf");
  C.Tipo = Cabecalho.Texto("tipo");
  C.Placa = Cabecalho.Texto("placa");
  C.Cliente = Cabecalho.Texto("cliente");
  C.Frete = Cabecalho.Numero("frete");
  C.Total = Currency(Cabecalho.Numero("total"));
  return C;
}

// An empty result means that the posting went through; otherwise it is the message to show.
// Exceptions of other kinds are not caught and go on to the caller.
QString TentaLancamento(const std::function<void()>& Corpo, TZConnection* Conexao) {
  try {
    ExecutaLancamento(Corpo, Conexao);
  } catch (const EDatabaseError& e) {
    return QString::fromUtf8(e.what());
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return {};
}

void InsereColunas(TZConnection* Conexao, const QString& Tabela, const QList<QPair<QString, QVariant>>& Colunas) {
  QStringList nomes, marcas;
  ParametrosSql valores;
  for (qsizetype k = 0; k < Colunas.size(); ++k) {
    // Column names cannot be bound, so they pass through NomeSqlSeguro, while the values go as
    // parameters numbered by position: two columns a and b give "(a,b) values (:c0,:c1)".
    nomes << NomeSqlSeguro(Colunas[k].first);
    marcas << QStringLiteral(":c%1").arg(k);
    valores.append({QStringLiteral("c%1").arg(k), Colunas[k].second});
  }
  ExecutaSqlLancamento(QStringLiteral("insert into ") + NomeSqlSeguro(Tabela) + QStringLiteral(" (") + nomes.join(u',') +
                           QStringLiteral(") values (") + marcas.join(u',') + u')',
                       valores, Conexao);
}

// A statement that does not open gives the same empty list as one that finds nothing. The rows are
// copied out, so they stay usable after the query is gone.
QList<LinhaLida> LeLinhas(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  QList<LinhaLida> r;
  TZQuery q(Conexao);
  if (!AbreConsultaParametros(&q, Conexao, Sql, Parametros)) return r;
  // The columns' names once for the rows (a document's rows are hundreds of
  // rows of a hundred columns).
  QStringList nomes;
  for (int i = 0; i < q.FieldCount(); ++i) nomes << q.Fields(i)->FieldName().toLower();
  for (q.First(); !q.Eof(); q.Next()) {
    LinhaLida l;
    l.Achou = true;
    l.Valores.reserve(nomes.size());
    for (int i = 0; i < nomes.size(); ++i) {
      const TField* f = q.Fields(i);
      // A null is stored as an empty QVariant, so Texto gives an empty text and Numero gives 0 for
      // it. The keys are in lower case whatever case the statement uses.
      l.Valores.insert(nomes[i], f->IsNull() ? QVariant() : f->Value());
    }
    r.append(std::move(l));
  }
  return r;
}

LinhaLida LeLinha(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros) {
  // All the rows are fetched and the first one is taken, so a statement that may find many should
  // carry its own limit. Achou stays false when there is none.
  const QList<LinhaLida> r = LeLinhas(Conexao, Sql, Parametros);
  return r.isEmpty() ? LinhaLida() : r.first();
}

// Three outcomes to tell apart: an empty text for a blank Cfop, nullopt for one that is not in the
// table, and otherwise the code as the table writes it. Testing only for an empty text would mix
// up "not given" and "unknown".
std::optional<QString> NaturezaDaTabela(TZConnection* Conexao, const QString& Cfop, bool Trava) {
  const QString cfop = Cfop.trimmed();
  if (cfop.isEmpty()) return QString();
  // Dots are ignored on both sides, so "5102" finds "5.102". The comparison codigo<>:n is 0 for
  // the exact spelling and sorts it first when both spellings exist. With Trava, the row found is
  // kept from changing until the posting ends.
  const LinhaLida l =
      LeLinha(Conexao,
              QStringLiteral("select codigo from natureza where codigo=:n or replace(codigo,'.','')=replace(:n,'.','') "
                             "order by codigo<>:n,recno limit 1") +
                  (Trava ? QStringLiteral(" lock in share mode") : QString()),
              {{QStringLiteral("n"), cfop}});
  if (!l.Achou) return std::nullopt;
  return l.Texto("codigo").trimmed();
}

// The two documents of a transfer point at each other: SI-000012 has EI-000034 in placa, and
// EI-000034 has SI-000012. The pair is thus searched with number and object swapped. As numbers
// may repeat between companies, the company is settled first from what the document itself
// records, and guessed from the candidates only when that gives nothing.
LinhaLida LeParInterno(TZConnection* Conexao, const QString& Empresa, const QString& Numero, const QString& Objeto) {
  const LinhaLida eu =
      LeLinha(Conexao, QStringLiteral("select empresapar,observacao from venda where empresa=:e and numero=:n and "
                                      "placa=:o order by recno limit 1"),
              {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}, {QStringLiteral("o"), Objeto}});
  const auto daEmpresa = [&](const QString& Par) {
    return LeLinha(Conexao,
                   QStringLiteral("select recno,numero,empresa from venda where numero=:o and placa=:n and empresa=:p "
                                  "and (coalesce(empresapar,'')='' or empresapar=:e) order by recno limit 1"),
                   {{QStringLiteral("o"), Objeto},
                    {QStringLiteral("n"), Numero},
                    {QStringLiteral("p"), Par},
                    {QStringLiteral("e"), Empresa}});
  };
  // A pair written with its companies: the document of the company it names.
  const QString empresaPar = eu.Texto("empresapar").trimmed();
  // A company named in empresapar is final: when it does not hold the pair the answer is "none",
  // with no search among the other companies.
  if (!empresaPar.isEmpty()) return daEmpresa(empresaPar);
  // One written before: the company its observation names for the pair
  // ("Transferido Para [FILIAL EI-...]"), when that company holds it.
  const QString lida = EmpresaDoDocumentoNaObservacao(eu.Texto("observacao"), Objeto);
  if (!lida.isEmpty())
    if (const LinhaLida l = daEmpresa(lida); l.Achou) return l;
  // Else never a document that names another company's.
  const QList<LinhaLida> candidatos =
      LeLinhas(Conexao,
               QStringLiteral("select v.recno,v.numero,v.empresa from venda v where v.numero=:o and v.placa=:n and "
                              "(coalesce(v.empresapar,'')='' or v.empresapar=:e3) and "
                              "(v.empresa=:e or not exists (select 1 from venda m where m.empresa=v.empresa and "
                              "m.numero=:n2 and m.placa=:o2)) order by v.recno"),
               {{QStringLiteral("o"), Objeto},
                {QStringLiteral("n"), Numero},
                {QStringLiteral("e3"), Empresa},
                {QStringLiteral("e"), Empresa},
                {QStringLiteral("n2"), Numero},
                {QStringLiteral("o2"), Objeto}});
  // A pair in the same company comes first. Beyond that, a single candidate is accepted, but with
  // two or more, say in companies B and C, nothing tells them apart and none is returned.
  for (const LinhaLida& l : candidatos)
    if (l.Texto("empresa").trimmed().compare(Empresa.trimmed(), Qt::CaseInsensitive) == 0) return l;
  return candidatos.size() == 1 ? candidatos.first() : LinhaLida();
}

// Finds the matching line by its place among equal lines, as no link between the lines is used. If
// the item is the third line of its product and quantity here, two come before it, and the third
// such line of the pair is taken. Both counts must therefore leave out the same lines, which is
// why they share one condition.
LinhaLida LeItemDoParInterno(TZConnection* Conexao, const QString& Tabela, const LinhaLida& Par,
                             const QString& Empresa, const QString& Numero, const QString& Codigo,
                             const QVariant& Qtde, qint64 RecnoItem) {
  // The lines a transfer copies: none removed, cancelled or given back in an
  // exchange. A cancelled or exchange line has no pair (the item itself may be
  // marked removed just now, by the deletion that looks for its pair).
  const QString trocaOuCancelada = QStringLiteral("(coalesce(tipo,'')='X' or locate('[Troca]',coalesce(detalhada,''))>0)");
  const QString copiadas = QStringLiteral(" and coalesce(tipo,'')<>'R' and not ") + trocaOuCancelada;
  if (LeLinha(Conexao,
              QStringLiteral("select recno from ") + Tabela + QStringLiteral(" where recno=:r and ") + trocaOuCancelada,
              {{QStringLiteral("r"), RecnoItem}})
          .Achou)
    return {};
  // The lines of this product and quantity before the item in its own document.
  const int antes = LeLinha(Conexao,
                            QStringLiteral("select count(*) as n from ") + Tabela +
                                QStringLiteral(" where numero=:n and empresa=:e and codigo=:c and qtde=:q and "
                                               "recno<:r") + copiadas,
                            {{QStringLiteral("n"), Numero},
                             {QStringLiteral("e"), Empresa},
                             {QStringLiteral("c"), Codigo},
                             {QStringLiteral("q"), Qtde},
                             {QStringLiteral("r"), RecnoItem}})
                        .Valor("n")
                        .toInt();
  // The same order by recno as the count above makes the places comparable. The lines are locked
  // for update, so they stay as read until the caller's posting has dealt with them.
  const QList<LinhaLida> candidatos =
      LeLinhas(Conexao,
               QStringLiteral("select recno,qtde,qtderelacionada,empresa,tipo from ") + Tabela +
                   QStringLiteral(" where numero=:n and empresa=:e and codigo=:c and qtde=:q") + copiadas +
                   QStringLiteral(" order by recno for update"),
               {{QStringLiteral("n"), Par.Valor("numero")},
                {QStringLiteral("e"), Par.Valor("empresa")},
                {QStringLiteral("c"), Codigo},
                {QStringLiteral("q"), Qtde}});
  // Fewer lines there than ahead of the item here: the item has no pair (one
  // added to this document after the transfer), and no other line stands for it.
  if (antes >= candidatos.size()) return {};
  // The count of lines ahead serves directly as the zero-based index: none ahead gives the first
  // candidate.
  return candidatos.at(antes);
}

}  // namespace estmovdb

DocumentoParInterno ParInternoDoMovimento(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                          const QString& Objeto) {
  // Gives callers outside estmovdb the pair as a plain structure; when there is none, it comes
  // back with its default values.
  const estmovdb::LinhaLida l = estmovdb::LeParInterno(Conexao, Empresa, Numero, Objeto);
  if (!l.Achou) return {};
  return {l.Valor("recno").toLongLong(), l.Texto("numero"), l.Texto("empresa")};
}

QList<DocumentoParInterno> InternosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  QList<DocumentoParInterno> r;
  for (const estmovdb::LinhaLida& l : estmovdb::LeInternosDoDocumento(Conexao, Empresa, Numero))
    r.append({l.Valor("recno").toLongLong(), l.Texto("numero"), l.Texto("empresa")});
  return r;
}

namespace estmovdb {

// Lists the transfers, numbers starting with SI or EI, that carry this document in placa. Another
// company may have a document with the same number, so the owner of each transfer is worked out
// before it is accepted.
QList<LinhaLida> LeInternosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  QList<LinhaLida> r;
  // A blank number would match every transfer that has nothing in placa, so it is refused before
  // the query.
  if (Numero.trimmed().isEmpty()) return r;
  for (const LinhaLida& l :
       LeLinhas(Conexao,
                QStringLiteral("select recno,numero,empresa,empresapar,observacao from venda where placa=:p and "
                               "(substring(numero,1,2)='SI' or substring(numero,1,2)='EI') order by recno"),
                {{QStringLiteral("p"), Numero}})) {
    // The owner comes from the most explicit source available: the pair's company when stored,
    // then the company the observation names for this number, and lastly the transfer's own.
    // Changing this order would attach transfers to the wrong company's document.
    QString dono = l.Texto("empresapar").trimmed();
    if (dono.isEmpty()) dono = EmpresaDoDocumentoNaObservacao(l.Texto("observacao"), Numero);
    if (dono.isEmpty()) dono = l.Texto("empresa").trimmed();
    if (dono.compare(Empresa.trimmed(), Qt::CaseInsensitive) == 0) r.append(l);
  }
  return r;
}

QStringList DevolucoesDaConsignacao(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                    qint64 RecnoItem) {
  // Returns the numbers of the consignment returns ("CD-") made from a document; with RecnoItem
  // above zero, only those having a line whose classificacaofiscal holds that item's recno. The
  // join gives one row per matching line, so a return with two such lines is still listed once.
  // The shared locks hold only within the caller's transaction.
  QStringList r;
  if (Numero.trimmed().isEmpty()) return r;
  ParametrosSql p{{QStringLiteral("e"), Empresa}, {QStringLiteral("p"), Numero}};
  // The parameter is added only when the statement has the join that uses it; the two conditions
  // on RecnoItem must stay alike.
  if (RecnoItem > 0) p.append({QStringLiteral("r"), QString::number(RecnoItem)});
  // The item's lines joined, not in a subquery, so that they are read under
  // lock too.
  for (const LinhaLida& l :
       LeLinhas(Conexao,
                QStringLiteral("select v.numero from venda v") +
                    (RecnoItem > 0 ? QStringLiteral(" join vendadet d on d.empresa=v.empresa and d.numero=v.numero and "
                                                    "d.classificacaofiscal=:r")
                                   : QString()) +
                    QStringLiteral(" where v.empresa=:e and v.placa=:p and substring(v.numero,1,3)='CD-' order by "
                                   "v.recno lock in share mode"),
                p))
    if (!r.contains(l.Texto("numero"))) r << l.Texto("numero");
  return r;
}

}  // namespace estmovdb
