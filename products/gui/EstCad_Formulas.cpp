// The product register's price formulas: "Calcular 1", "Fórmula 2" and the
// custom formulas. The arithmetic is in products/EstCadFormulas.h; this file
// reads the product, shows the results and writes the prices.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "products/EstCadRegras.h"
#include "products/gui/EstCad.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"

using namespace Qt::StringLiterals;

namespace {

using kvrede::rede;

bool editandoFormulas(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

ValoresPreco TEstoqueCadastro::ValoresDoProduto() const {
  ValoresPreco v;
  if (!Arquivos || !Arquivos->Estoque.Active()) return v;
  const TDataSet& e = Arquivos->Estoque;
  const auto n = [&e](const char* c) {
    const TField* f = e.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  v.PrecoCusto = n("precocusto");
  v.PrecoCompra = n("precocompra");
  v.CustoOperacional = n("custooperacional");
  v.CustoFrete = n("custofrete");
  v.ComissaoProduto = n("comissaoproduto");
  v.CreditoIcms = n("creditoicms");
  v.DebitoIcms = n("debitoicms");
  v.Impostos = n("impostos");
  v.Ipi = n("ipi");
  v.MargemLucro = n("margemlucro");
  v.MargemLucroRevenda = n("margemlucrorevenda");
  v.CustoMedio = n("customedio");
  v.ValorAdicional = n("valoradicional");
  v.PrecoVenda = n("precovenda");
  v.PrecoRevenda = n("precorevenda");
  return v;
}

// The calculations write the prices the till charges past the product's
// before-edit rule: a stored product needs the right to alter it, as its edit
// does; a product being included takes its prices with its inclusion.
bool TEstoqueCadastro::recusaSemDireitoDeAlterar() const {
  if (!Arquivos || Arquivos->Estoque.State() == dsInsert || BotaoLiberado(u"BtAlterar"_s)) return false;
  MostraMensagem(ApelidoLogado + u" você não tem direito a alterar esse arquivo !!!"_s, u"Atenção"_s, u"OK"_s, 0,
                 clRed, 0, 0);
  return true;
}

void TEstoqueCadastro::gravaPendente() {
  TZQuery& e = Arquivos->Estoque;
  if (!editandoFormulas(&e)) return;
  try {
    e.Post();
  } catch (const EAbort&) {
    // A stored product ends its own post silently; a refused one stays in edit.
    if (editandoFormulas(&e)) throw;
  }
}

// The fixed calculations write the prices with the product's before-edit rule
// and the rules of the two prices suspended, and put them back afterwards.
void TEstoqueCadastro::calculaPrecos(PrecosCalculados (*Calculo)(const ValoresPreco&)) {
  if (!Arquivos || !Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) return;
  TZQuery& e = Arquivos->Estoque;
  if (recusaSemDireitoDeAlterar()) return;
  gravaPendente();
  const PrecosCalculados precos = Calculo(ValoresDoProduto());
  TField* venda = e.FieldByName(u"precovenda"_s);
  TField* revenda = e.FieldByName(u"precorevenda"_s);
  const auto antesEdicao = e.BeforeEdit;
  const auto regraVenda = venda->OnValidate, regraRevenda = revenda->OnValidate;
  e.BeforeEdit = nullptr;
  venda->OnValidate = nullptr;
  revenda->OnValidate = nullptr;
  const auto devolve = [&] {
    e.BeforeEdit = antesEdicao;
    // A reopened list has its own fields, bound by the list's rules again.
    if (e.FindField(u"precovenda"_s) == venda) venda->OnValidate = regraVenda;
    if (e.FindField(u"precorevenda"_s) == revenda) revenda->OnValidate = regraRevenda;
  };
  try {
    e.Edit();
    venda->SetAsFloat(precos.PrecoVenda);
    if (precos.PrecoRevenda) revenda->SetAsFloat(*precos.PrecoRevenda);
    gravaPendente();
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

void TEstoqueCadastro::CalcularPreco1Click(QObject*) { calculaPrecos(&Calcular1); }

void TEstoqueCadastro::CalcularPreco2Click(QObject*) { calculaPrecos(&Formula2); }

void TEstoqueCadastro::BtFormulaClick(QObject*) {
  MostraMensagem(ExplicacaoCalcular1(SimboloMoeda), u" Fórmula de Cálculo de Preço !!!"_s, u"OK"_s, 0, clBlack, 0,
                 0);
}

void TEstoqueCadastro::GravarFormulaClick(QObject*) {
  const FormulasPreco novas{NormalizaFormula(MemoFormula->toPlainText()), NormalizaFormula(MemoFormulaPro->toPlainText()),
                            NormalizaFormula(MemoFormulaProRev->toPlainText())};
  // What the screen shows was read into the program's settings: only the
  // formulas typed since are written, so one another workstation stored stays.
  const FormulasPreco lidas{NormalizaFormula(FormulaCalculo), NormalizaFormula(FormulaCalculoPro),
                            NormalizaFormula(FormulaCalculoProRev)};
  FormulasPreco gravadas;
  try {
    gravadas = GravaFormulas(rede(), lidas, novas, ApelidoLogado);
  } catch (const EDatabaseError& e) {
    MostraMensagem(ApelidoLogado + u", não foi possível gravar as fórmulas: "_s + e.Message(), u"Atenção"_s, u"OK"_s,
                   0, clRed, 0, 0);
    return;
  }
  FormulaCalculo = gravadas.Formula;
  FormulaCalculoPro = gravadas.FormulaPro;
  FormulaCalculoProRev = gravadas.FormulaProRev;
  MemoFormula->setPlainText(gravadas.Formula);
  MemoFormulaPro->setPlainText(gravadas.FormulaPro);
  MemoFormulaProRev->setPlainText(gravadas.FormulaProRev);
}

bool TEstoqueCadastro::TestarFormulaClick(bool Salva) {
  if (Salva) GravarFormulaClick(this);
  ResultadoVenda->clear();
  ResultadoRevenda->clear();
  const QString f = NormalizaFormula(MemoFormula->toPlainText());
  if (f.isEmpty()) {
    MostraMensagem(MensagemSemFormula(ApelidoLogado), u"Atenção !!!"_s, u"ERRO"_s, 0, clRed, 0, 0);
    (Salva ? static_cast<QWidget*>(MemoFormula) : static_cast<QWidget*>(PrecoVenda))->setFocus();
    return false;
  }
  const ResultadosFormulas r = TestaFormulas(f, QString(), QString(), ValoresDoProduto());
  Transformado->setPlainText(r.Transformado);
  if (r.Venda) ResultadoVenda->setText(r.Venda->Texto);
  if (r.Revenda) ResultadoRevenda->setText(r.Revenda->Texto);
  return true;
}

void TEstoqueCadastro::TestarFormulaProClick(bool Salva) {
  if (Salva) GravarFormulaClick(this);
  const ResultadosFormulas r =
      TestaFormulas(QString(), NormalizaFormula(MemoFormulaPro->toPlainText()), QString(), ValoresDoProduto());
  TransformadoPro->setPlainText(r.TransformadoPro);
  ResultadoPromocao->setText(r.Promocao ? r.Promocao->Texto : QString());
}

void TEstoqueCadastro::TestarFormulaProRevClick(bool Salva) {
  if (Salva) GravarFormulaClick(this);
  const ResultadosFormulas r =
      TestaFormulas(QString(), QString(), NormalizaFormula(MemoFormulaProRev->toPlainText()), ValoresDoProduto());
  TransformadoProRev->setPlainText(r.TransformadoProRev);
  ResultadoPromocaoRevenda->setText(r.PromocaoRevenda ? r.PromocaoRevenda->Texto : QString());
}

// "Fórmula Person.": the three formulas tested as they stand, and every price
// above zero written into the product. What was typed into the product is
// stored first, as the prices are made of it and the list is read again after.
void TEstoqueCadastro::FormulaPersonalizadaClick(QObject*) {
  if (!Arquivos || !Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) return;
  if (recusaSemDireitoDeAlterar()) return;
  gravaPendente();
  if (!TestarFormulaClick(false)) return;
  TestarFormulaProClick(false);
  TestarFormulaProRevClick(false);
  const ResultadosFormulas r =
      TestaFormulas(NormalizaFormula(MemoFormula->toPlainText()), NormalizaFormula(MemoFormulaPro->toPlainText()),
                    NormalizaFormula(MemoFormulaProRev->toPlainText()), ValoresDoProduto());
  const QList<PrecoParaGravar> precos = PrecosParaGravar(r);
  if (precos.isEmpty()) return;
  gravaPrecosDaFormula(precos);
}

// The current product's formula prices written, the list read again on it; a
// price the server refuses and a product deleted at another workstation are
// both told, nothing written.
void TEstoqueCadastro::gravaPrecosDaFormula(const QList<PrecoParaGravar>& Precos) {
  const QString recno = Arquivos->Estoque.FieldByName(u"recno"_s)->AsString();
  bool gravados = true;
  try {
    gravados = GravaPrecosFormula(rede(), Precos, recno);
  } catch (const EDatabaseError& e) {
    MostraMensagem(u"(ExecutaSql) "_s + e.Message(), u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
  }
  reabreLista(SqlListaEstoque(CondicaoFiltro(), ColunaOrdem), recno);
  if (!gravados)
    MostraMensagem(ApelidoLogado + u", este produto foi excluído em outra estação: os preços da fórmula não foram "
                                   u"gravados !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
}

void TEstoqueCadastro::LbCustoMedioClick(QObject*) {
  if (!Arquivos || !Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) return;
  gravaPendente();
  TZQuery& e = Arquivos->Estoque;
  if (editando(&e)) return;
  const QString recno = e.FieldByName(u"recno"_s)->AsString();
  try {
    CalculaCustoMedio(e.FieldByName(u"empresa"_s)->AsString(), e.FieldByName(u"codigo"_s)->AsString(), nullptr,
                      nullptr, false);
  } catch (const EDatabaseError& erro) {
    MostraMensagem(u"(ExecutaSql) "_s + erro.Message(), u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
    return;
  }
  reabreLista(SqlListaEstoque(CondicaoFiltro(), ColunaOrdem), recno);
  MostraMensagem(
      ApelidoLogado + u", resultado do cálculo ["_s + e.FieldByName(u"CUSTOMEDIO"_s)->AsString() + u"] !!!"_s,
      u"Atenção"_s, u"OK"_s, 0, clBlack, 0, 0, CustoMedio);
}

void TEstoqueCadastro::ligaFormulas() {
  for (const auto& [botao, acao] : std::initializer_list<std::pair<QWidget*, kv::NotifyEvent>>{
           {CalcularPreco1, [this](QObject* s) { CalcularPreco1Click(s); }},
           {CalcularPreco2, [this](QObject* s) { CalcularPreco2Click(s); }},
           {BtFormula, [this](QObject* s) { BtFormulaClick(s); }},
           {FormulaPersonalizada, [this](QObject* s) { FormulaPersonalizadaClick(s); }},
           {TestarFormula, [this](QObject*) { TestarFormulaClick(true); }},
           {TestarFormulaPro, [this](QObject*) { TestarFormulaProClick(true); }},
           {TestarFormulaProRev, [this](QObject*) { TestarFormulaProRevClick(true); }},
           {GravarFormula, [this](QObject* s) { GravarFormulaClick(s); }},
           {GravarFormulaPro, [this](QObject* s) { GravarFormulaClick(s); }},
           {GravarFormulaProRev, [this](QObject* s) { GravarFormulaClick(s); }}})
    kv::Eventos(botao)->OnClick = acao;
  kv::Eventos(LbCustoMedio)->OnClick = [this](QObject* s) { LbCustoMedioClick(s); };
  LbCustoMedio->setCursor(Qt::PointingHandCursor);
}
