#include "pos/CxArq.h"

#include "common/core/NumeroDigitado.h"
#include "common/core/TextoComoBanco.h"

#include <QScopedValueRollback>
#include <QDir>
#include <QRandomGenerator>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/GenericoDb.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBipe.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralDescontoRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using sqltexto::q;
QString txt(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double num(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }
// An item's total at Preco, rounded once on the exact amount: 0,151 kg at 99,90
// is 15,08, where a bias added first gave 15,09.
double totalDoItem(TDataSet* d, double Preco) {
  SomaDinheiroVezes total;
  total.Soma(Currency(Preco), num(d, "qtde"));
  total.Soma(Currency(num(d, "vldesconto")), -1);
  total.Soma(Currency(num(d, "vlacrescimo")), 1);
  return double(total.Total());
}

// The columns the item grid shows, in order, with their titles.
struct ColunaItem {
  const char* campo;
  const char* titulo;
  const char* formato;
  int percentual;
};
constexpr ColunaItem kColunasItens[] = {
    {"numero_item", "it", "", 5}, {"codigo", "código", "", 10},          {"descricao", "descrição do ítem", "", 32},
    {"unidade", "un", "", 6}, {"precovenda", "R$", "#,##0.00", 9},   {"vldesconto", "dsc", "#,##0.00", 7},
    {"qtde", "Qtde", "", 8},  {"total", "R$ total", "#,##0.00", 11},
};

AberturaGradeLancamento& aberturaGrade() {
  static AberturaGradeLancamento a;
  return a;
}

AberturaLote& aberturaLote() {
  static AberturaLote a;
  return a;
}

// A line given back: the discount its origin gave it (the sold line's, the
// exchange's for each unit) over the quantity it gave it for.
struct DescontoDeOrigem {
  Currency Desconto;
  double Qtde = 0;
};
// The origin of the discount of a line given back whose quantity Antes is typed
// over. The line as written is its own origin, kept on it at the first quantity
// typed (a work table without the columns scales from the line as it stands); a
// discount changed by another road since (no longer the origin's at Antes) is
// the new origin. None while the line has no discount to carry.
std::optional<DescontoDeOrigem> descontoDeOrigem(TDataSet* d, double Antes) {
  const Currency vldesconto(num(d, "vldesconto"));
  TField* desconto = d->FindField(QStringLiteral("descontoorigem"));
  TField* qtde = d->FindField(QStringLiteral("qtdeorigem"));
  if (desconto && qtde && qtde->AsFloat() > 0) {
    const DescontoDeOrigem o{Currency(desconto->AsFloat()), qtde->AsFloat()};
    if (o.Desconto > 0 && DinheiroVezes(o.Desconto, Antes / o.Qtde) == vldesconto) return o;
  }
  if (vldesconto <= 0 || Antes <= 0) return std::nullopt;
  if (desconto && qtde) {
    desconto->SetAsFloat(double(vldesconto));
    qtde->SetAsFloat(Antes);
  }
  return DescontoDeOrigem{vldesconto, Antes};
}

}  // namespace

void DefineAberturaLote(AberturaLote a) { aberturaLote() = std::move(a); }

QString AbrirCamposLote(const QString& Codigo, const QString& Empresa, const QString& Origem, double Qtde,
                        QString& Lote) {
  return aberturaLote() ? aberturaLote()(Codigo, Empresa, Origem, Qtde, Lote) : QStringLiteral("0");
}

void DefineAberturaGradeLancamento(AberturaGradeLancamento a) { aberturaGrade() = std::move(a); }

QString AbrirCamposGrade(const ChamadaGrade& Chamada) {
  return aberturaGrade() ? aberturaGrade()(Chamada) : QStringLiteral("0");
}

ChamadaGrade ChamadaGradeCaixa(const SessaoCaixa& Sessao, const QString& Recno, const QString& Codigo,
                               const QString& Origem, const QString& Tipo, double Qtde, const QString& Empresa) {
  ChamadaGrade c;
  c.IdVendaDet = Recno;
  c.Codigo = Codigo;
  c.Empresa = Empresa;
  c.Tipo = Tipo;
  c.Origem = Origem;
  c.Qtde = Qtde;
  c.Tabela = gradelinha::ItemCaixa();
  c.Maquina = Sessao.Maquina;
  return c;
}

TCaixaDb::TCaixaDb(TVisaoCaixa* Visao, TVendaEmCurso& Venda, SessaoCaixa Sessao)
    : Venda(Venda), visao_(Visao), sessao_(std::move(Sessao)) {
  BalcaoMaq.SetName(QStringLiteral("BalcaoMaq"));
  Estoque.SetName(QStringLiteral("Estoque"));
  SerialTmp.SetName(QStringLiteral("SerialTmp"));
  for (auto [chave, valor] : {std::pair{"CaixaOperadorVendedor", &CaixaOperadorVendedor},
                              {"PagamentoDesconto", &PagamentoDesconto},
                              {"caixadescontototalvisivel", &caixadescontototalvisivel},
                              {"caixanumeroenvelopeobriga", &caixanumeroenvelopeobriga},
                              {"Delivery", &Delivery},
                              {"CalculadoraVisivel", &CalculadoraVisivel},
                              {"escreveobs", &escreveobs},
                              {"PromocaoDesconto", &PromocaoDesconto},
                              {"caixaemitirorcamento", &caixaemitirorcamento},
                              {"FormaPagamentoObrigatorio", &FormaPagamentoObrigatorio},
                              {"LancarAutomatico", &LancarAutomatico},
                              {"PerguntaImprimeSimples", &PerguntaImprimeSimples},
                              {"ImprimirDelivery", &ImprimirDelivery},
                              {"EnviarPagamentosAvista", &EnviarPagamentosAvista},
                              {"recebevendafutura", &recebevendafutura},
                              {"FiguraRandomica", &FiguraRandomica},
                              {"mostrefotoproduto", &mostrefotoproduto}})
    *valor = sessao_.Config.ConfigLocalAtiva(QString::fromLatin1(chave));
  vendapedirsenhalucroabaixo = ConfigRedeAtiva(QStringLiteral("vendapedirsenhalucroabaixo"), QString(), sessao_.Rede);
  caixabalcaovendedorclientefixo =
      ConfigRedeAtiva(QStringLiteral("caixabalcaovendedorclientefixo"), QString(), sessao_.Rede);
  ExibirMargemAbaixo = ConfigRedeAtiva(QStringLiteral("vendaexibirmargemabaixo"), QString(), sessao_.Rede);
  BloqueiaDescontoPromocao = PromocaoDesconto;
  GradeEmUso = recibo::Registro(sessao_.Rede, QStringLiteral("select recno from grade limit 0,1")).Existe();
  ExisteFiguraGrupo =
      recibo::Registro(sessao_.Rede, QStringLiteral("select recno from grupo where length(JPEG)>0 union select recno "
                                                    "from subgrupo where length(JPEG)>0 limit 0,1"))
          .Existe();
  MaiorGrupo =
      int(recibo::Registro(sessao_.Rede, QStringLiteral("select max(recno) as r from grupo")).Num(QStringLiteral("r")));
  Sorteio = [](int Limite) { return Limite > 0 ? int(QRandomGenerator::global()->bounded(Limite)) + 1 : 1; };
  // The folders the card payments exchange their files in, under the program
  // folder: the card clients write there and do not make them.
  for (const char* pasta :
       {"\\disktef", "\\disktef\\dir_soli", "\\disktef\\dir_resp", "\\bcard", "\\bcard\\req", "\\bcard\\resp"})
    if (const QString c = CaminhoPrograma(QString::fromLatin1(pasta)); !QDir(c).exists()) QDir().mkpath(c);
  for (auto [q, nome] : {std::pair{&PagarTmp, "PagarTmp"},
                         {&VendaX, "VendaX"},
                         {&VendaDetX, "VendaDetX"},
                         {&Transito, "Transito"},
                         {&ItTrans, "ItTrans"}})
    q->SetName(QString::fromLatin1(nome));
  const recibo::Registro c(ConexaoLocal(),
                           QStringLiteral("select BeepProdutoPesavelFrequencia,BeepProdutoPesavelDuracao,"
                                          "BeepProdutoNaoPesavelFrequencia,BeepProdutoNaoPesavelDuracao from ") +
                               sessao_.TabelaConfig + QStringLiteral(" limit 0,1"));
  BeepProdutoPesavelFrequencia = int(c.Num(QStringLiteral("BeepProdutoPesavelFrequencia")));
  BeepProdutoPesavelDuracao = int(c.Num(QStringLiteral("BeepProdutoPesavelDuracao")));
  BeepProdutoNaoPesavelFrequencia = int(c.Num(QStringLiteral("BeepProdutoNaoPesavelFrequencia")));
  BeepProdutoNaoPesavelDuracao = int(c.Num(QStringLiteral("BeepProdutoNaoPesavelDuracao")));
  const recibo::Registro pg(ConexaoLocal(), QStringLiteral("select FormaPagamentoDias,FormaPagamentoSenha,"
                                                           "FormaPagamentoPessoaFisica,PagamentoExcessao,"
                                                           "PerLiberacaoLimiteCredito from ") +
                                                sessao_.TabelaConfig + QStringLiteral(" limit 0,1"));
  FormaPagamentoDias = pg[QStringLiteral("FormaPagamentoDias")];
  FormaPagamentoSenha = pg[QStringLiteral("FormaPagamentoSenha")];
  FormaPagamentoPessoaFisica = pg[QStringLiteral("FormaPagamentoPessoaFisica")];
  PagamentoExcessao = pg[QStringLiteral("PagamentoExcessao")];
  PerLiberacaoLimiteCredito = pg.Num(QStringLiteral("PerLiberacaoLimiteCredito"));
  if (sessao_.Rede) {
    FormaPagamentoCadastrada =
        recibo::Registro(sessao_.Rede,
                         QStringLiteral("select descricao from formapag where Avista='S' or Avista='N' or "
                                        "Promocao='N' or Revenda='N' or PromocaoRevenda='N' limit 0,1"))
            .Existe();
    TZQuery f(sessao_.Rede);
    if (AbreConsulta(&f, sessao_.Rede,
                     QStringLiteral("select Descricao from formapag where dias>0 and (Administracao=0 or "
                                    "Administracao is null)"))) {
      for (f.First(); !f.Eof(); f.Next())
        FormasComPrazo += u'(' + f.FieldByName(QStringLiteral("Descricao"))->AsString() + u')';
      f.Close();
    }
  }
}

TCaixaDb::~TCaixaDb() {
  for (TZQuery* d : {&BalcaoMaq, &Estoque, &SerialTmp}) {
    d->ClearEvents();
    try {
      d->Close();
    } catch (...) {
    }
  }
}

QList<ColunaGradeItens> TCaixaDb::ColunasGrade(int Largura) {
  QList<ColunaGradeItens> l;
  for (const ColunaItem& c : kColunasItens) l.append({QString::fromLatin1(c.campo), Largura * c.percentual / 100});
  return l;
}

QString TCaixaDb::TabelaItens() const { return sessao_.TabelaMaquina(QStringLiteral("itbalcao")); }
TZConnection* TCaixaDb::ConexaoLocal() const { return sessao_.Local; }
QString TCaixaDb::TabelaCabecalho() const { return QStringLiteral("cfbalcao") + sessao_.Maquina; }

void TCaixaDb::AbreItens(const QString& Ordem) {
  BalcaoMaq.ClearEvents();
  QString sql = QStringLiteral("select * from ") + TabelaItens() + QStringLiteral(" order by recno desc");
  if (!Ordem.isEmpty()) sql += u',' + NomeSqlSeguro(Ordem);
  AbreConsulta(&BalcaoMaq, ConexaoLocal(), sql);
  configuraItens();
  BalcaoMaq.BeforePost = [this](TDataSet* d) { BalcaoMaqBeforePost(d); };
  BalcaoMaq.AfterPost = [this](TDataSet* d) { BalcaoMaqAfterPost(d); };
  BalcaoMaq.AfterCancel = [this](TDataSet* d) { BalcaoMaqAfterCancel(d); };
  BalcaoMaq.AfterInsert = [this](TDataSet* d) { BalcaoMaqAfterInsert(d); };
  BalcaoMaq.BeforeDelete = [this](TDataSet* d) { BalcaoMaqBeforeDelete(d); };
  // A line removed leaves the sale's total, and the client's balance, at once.
  BalcaoMaq.AfterDelete = [this](TDataSet*) { SomaCaixa(); };
  BalcaoMaq.AfterScroll = [this](TDataSet* d) { Scroll(d); };
  Scroll(&BalcaoMaq);
}

void TCaixaDb::configuraItens() {
  for (TField* f : BalcaoMaq.FieldList()) f->SetVisible(false);
  for (const ColunaItem& c : kColunasItens) {
    TField* f = BalcaoMaq.FindField(QString::fromLatin1(c.campo));
    if (!f) continue;
    f->SetVisible(true);
    f->SetDisplayLabel(QString::fromUtf8(c.titulo));
    if (*c.formato) f->SetDisplayFormat(QString::fromLatin1(c.formato));
  }
  for (const char* c : {"codigo", "descricao", "total"})
    if (TField* f = BalcaoMaq.FindField(QString::fromLatin1(c)))
      f->OnSetText = [this](TField* s, const QString& t) { NaoAltera(s, t); };
  for (const char* c : {"precovenda", "qtde", "metroquadrado"})
    if (TField* f = BalcaoMaq.FindField(QString::fromLatin1(c)))
      f->OnSetText = [this](TField* s, const QString& t) { LiberaAlteracao(s, t); };
  for (const char* c : {"desconto", "vldesconto"})
    if (TField* f = BalcaoMaq.FindField(QString::fromLatin1(c)))
      f->OnSetText = [this](TField* s, const QString& t) { BalcaoMaqDescontoSetText(s, t); };
  if (TField* f = BalcaoMaq.FindField(QStringLiteral("unidade")))
    f->OnSetText = [this](TField* s, const QString& t) { BalcaoMaqunidadeSetText(s, t); };
  if (TField* f = BalcaoMaq.FindField(QStringLiteral("acrescimo")))
    f->OnSetText = [this](TField* s, const QString& t) { BalcaoMaqACRESCIMOSetText(s, t); };
  if (TField* f = BalcaoMaq.FindField(QStringLiteral("vlacrescimo"))) {
    f->OnSetText = [this](TField* s, const QString& t) { BalcaoMaqVLACRESCIMOSetText(s, t); };
    f->OnValidate = [this](TField* s) { BalcaoMaqVLACRESCIMOValidate(s); };
  }
}

void TCaixaDb::SomaCaixa() {
  // The sale's lines (not the ones marked "E", nor the ones given back) and the
  // lines given back, summed in one reading.
  const recibo::Registro somas(ConexaoLocal(),
                               QStringLiteral("select sum(case when coalesce(imprimiu,'')<>'E' and coalesce(tipo,'')<>'D' "
                                              "then total end) as venda,sum(case when tipo='D' then total end) as troca "
                                              "from ") +
                                   TabelaItens());
  Venda.SomaVendaCaixa = somas.Num(QStringLiteral("venda"));
  Venda.SomaTrocaCaixa = somas.Num(QStringLiteral("troca"));
  if (visao_) visao_->MostraTotal(Venda.TotalCaixa());
  acompanhaSaldo();
}

void TCaixaDb::acompanhaSaldo() {
  // The client's balance is his credit less the sale as it stands: whatever
  // changed the till's total since the balance last took it (a line posted,
  // removed or given back, a kit or a capture written apart from the grid, a
  // window that changed the lines) moves it by that change, once.
  const Currency total = Venda.TotalCaixa();
  if (total != Venda.TotalNoSaldo && visao_ && visao_->SaldoVisivel())
    MostraLimite(double(Venda.TotalNoSaldo - total));
  Venda.TotalNoSaldo = total;
}

void TCaixaDb::AcompanhaTotal(const std::function<void()>& Mudanca) {
  // The lines the window wrote stay also when it ends by an abort.
  try {
    Mudanca();
  } catch (...) {
    SomaCaixa();
    throw;
  }
  SomaCaixa();
}

void TCaixaDb::Scroll(TDataSet* DataSet) {
  if (!visao_) return;
  if (!DataSet->Active() || DataSet->IsEmpty()) {
    visao_->MostraLinha(QString());
    return;
  }
  const QString inicio =
      txt(DataSet, "detalhada").contains(QLatin1String("[Troca]")) ? QStringLiteral(" [Troca] ") : QStringLiteral("  ");
  const double total = num(DataSet, "total");
  if (total == 0) {
    // A line of no value shows what the product is, from its register (read
    // apart: the entry keeps the product it is working on). A row just begun
    // has no product yet, and nothing to read for it.
    QString descricao = txt(DataSet, "descricao");
    if (const QString codigo = txt(DataSet, "codigo"); !codigo.isEmpty()) {
      QString empresa = txt(DataSet, "empresa").trimmed();
      if (empresa.isEmpty()) empresa = sessao_.Empresa;
      TZQuery produto(sessao_.Rede);
      produto.SQL.SetText(
          QStringLiteral("select descricao from estoque where codigo=:codigo and empresa=:empresa limit 0,1"));
      produto.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
      produto.ParamByName(QStringLiteral("empresa"))->SetAsString(empresa);
      produto.Open();
      if (!produto.IsEmpty()) descricao = recibo::Txt(produto, QStringLiteral("descricao"));
    }
    visao_->MostraLinha(inicio + descricao + QStringLiteral(" = 0,00"));
  } else {
    visao_->MostraLinha(inicio + txt(DataSet, "descricao") + QStringLiteral(" x ") +
                        FormatFloat(QStringLiteral("0.###"), num(DataSet, "qtde")) + QStringLiteral(" = ") +
                        FormatFloat(QStringLiteral("#,##0.00"), total));
  }
  if (mostrefotoproduto) MostraFigura();
}

void TCaixaDb::MostraLimite(double Valor) {
  // A balance shown goes on through 0,00 (the credit used to the cent, then
  // passed or given back); none shown stays none.
  std::optional<Currency>& saldo = Venda.SaldoCliente;
  if (saldo) saldo = DinheiroDoCalculo(double(*saldo) + Valor);
  if (visao_)
    visao_->MostraSaldo(QStringLiteral("Saldo = ") +
                        (saldo ? FormatFloat(QStringLiteral("0.00"), double(*saldo)) : QString()));
}

void TCaixaDb::recusa(TDataSet* DataSet, const QString& Texto, const QString& Titulo, const QString& Tipo) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
  DataSet->Cancel();
  Abort();
}

QString TCaixaDb::abreProduto(TDataSet* DataSet) {
  QString empresa = txt(DataSet, "empresa").trimmed();
  if (empresa.isEmpty()) empresa = sessao_.Empresa;
  // A new item's entry has just read its product's row: it serves here too.
  if (DataSet->State() == dsInsert && Estoque.Active() && !Estoque.IsEmpty() &&
      recibo::Txt(Estoque, QStringLiteral("codigo")) == txt(DataSet, "codigo") &&
      recibo::Txt(Estoque, QStringLiteral("empresa")).compare(empresa, Qt::CaseInsensitive) == 0)
    return empresa;
  AbreConsulta(&Estoque, sessao_.Rede,
               QStringLiteral("select * from estoque where codigo=") + q(txt(DataSet, "codigo")) +
                   QStringLiteral(" and empresa=") + q(empresa) + QStringLiteral(" limit 0,1"));
  return empresa;
}

double TCaixaDb::naoNegativo(TDataSet* DataSet, const TField* Campo, const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return 0;
  // Read as the shop writes it ("12.50" and "12,50" alike); what is no number is
  // refused naming the column, never taken as another amount.
  LimitesNumero limites;
  limites.Casas = 4;
  limites.Negativo = true;
  limites.Maximo = 9999999999.9999;
  const NumeroDigitado n = LeNumeroDigitado(Texto, limites);
  if (!n.Valido) recusa(DataSet, TextoNumeroRecusado(sessao_.Apelido(), Campo->DisplayLabel(), n));
  const double valor = n.Valor;
  if (valor < 0) recusa(DataSet, sessao_.Apelido() + QStringLiteral(", não são permitidos valores negativos !!!"));
  return valor;
}

void TCaixaDb::BalcaoMaqBeforePost(TDataSet* DataSet) {
  somasAntes_.Lidas = false;
  // A grid movement still waiting belongs to an entry that was never written: an
  // item being changed must not take it over after its post.
  if (GradeEmUso && DataSet->State() != dsInsert) DescartaGradePendente(sessao_);
  if (visao_ && (visao_->Tela() == TelaCaixa::Caixa || visao_->Tela() == TelaCaixa::Mercado))
    visao_->HabilitaPagamento(false);
  const QString codigo = txt(DataSet, "codigo");
  const QString empresa = abreProduto(DataSet);
  const QString tipoProduto = recibo::Txt(Estoque, QStringLiteral("tipoproduto"));
  if (visao_ && (visao_->Tela() == TelaCaixa::Balcao || visao_->Tela() == TelaCaixa::Expedicao) &&
      tipoProduto == u"Consumo")
    recusa(DataSet, sessao_.Apelido() + QStringLiteral(", não é possível lançar ítem do tipo [ Consumo ] para "
                                                       "comercializar !!!"));
  if (tipoProduto == u"Patrimônio" || tipoProduto == u"Locação")
    recusa(DataSet, sessao_.Apelido() + QStringLiteral(", não é possível lançar ítem do tipo [ ") + tipoProduto +
                        QStringLiteral(" ] para comercializar !!!"));
  const double qtde = num(DataSet, "qtde"), preco = num(DataSet, "precovenda"), vldesconto = num(DataSet, "vldesconto");
  // The minimum price, under the supervisor's release; a line in a related unit
  // (a box of 12) has the minimum of the units it holds.
  const double relacionadaMinimo = num(DataSet, "qtderelacionada");
  const double minimo =
      recibo::Num(Estoque, QStringLiteral("precominimo")) * (relacionadaMinimo > 0 ? relacionadaMinimo : 1);
  // The minimum is a unit's: the line's net is held to it on every unit the
  // line holds (3 at 10,00 less 9,00 is 7,00 a unit; half a kilo at the full
  // price is no price below it), on the price's places: 10,01 less 0,05 is
  // 9,96, not 9,959999999999999.
  // The box's minimum is a product in double (1,10 × 3 is 3,3000000000000003),
  // so the price is held to it on the price's places too.
  const double bruto = qtde * preco;
  if (minimo > 0 && (ComparaNasCasas(minimo, preco, CasasPreco) > 0 ||
                     (qtde > 0 && ComparaNasCasas(minimo * qtde, bruto - vldesconto, CasasPreco) > 0))) {
    // Told as a unit's price, as the minimum it is measured against.
    const double liquido = qtde > 0 ? std::min(bruto - vldesconto, bruto) / qtde : preco;
    if (!LiberacaoSupervisor(
            QStringLiteral("Preço abaixo do Mínimo"), QStringLiteral("CaixaLiberaPrecoMenorMinimo"), QString(), 0, 0, 0,
            QStringLiteral("Preço de Venda do Produto [") + codigo + u' ' + txt(DataSet, "descricao") +
                QStringLiteral("] Menor Preço [") + FormatFloat(QStringLiteral("0.00"), minimo) +
                QStringLiteral("] Preço de Venda [") + FormatFloat(QStringLiteral("0.00"), liquido) + u']')) {
      DataSet->Cancel();
      Abort();
    }
  }
  if (!TestaQtdeInteira(sessao_, sessao_.Empresa, codigo, qtde)) {
    DataSet->Cancel();
    Abort();
  }
  // The line total, but for a scale barcode whose total came with it.
  const ConfiguracaoCaixa& cfg = sessao_.Config;
  const bool balanca = (!cfg.CodigoFilizola.isEmpty() && codigo.startsWith(cfg.CodigoFilizola)) ||
                       (!cfg.CodigoToledo.isEmpty() && codigo.startsWith(cfg.CodigoToledo));
  if (!balanca) {
    const Currency total =
        TotalDaLinhaCaixa(cfg, Currency(preco), qtde, Currency(vldesconto), Currency(num(DataSet, "vlacrescimo")));
    DataSet->FieldByName(QStringLiteral("total"))->SetAsFloat(double(total));
  }
  // The boxes of a product sold by area, whole boxes for the quantity.
  if (const double area = recibo::Num(Estoque, QStringLiteral("area")); CaixasVisiveis && area > 0)
    DataSet->FieldByName(QStringLiteral("metroquadrado"))->SetAsFloat(DivisaoArredondadaCima(qtde, area));
  const double total = num(DataSet, "total");
  // On the exact total, rounded half up once: 2 % of 12,24 is 0,24 (a bias added
  // to the double product took 0,2448 to 0,25).
  DataSet->FieldByName(QStringLiteral("vlcomissao"))
      ->SetAsFloat(double(DinheiroVezes(Currency(total), num(DataSet, "comissao") / 100)));
  Scroll(DataSet);
  if (total == 0 && !(visao_ && visao_->Tela() == TelaCaixa::Expedicao))
    recusa(DataSet, sessao_.Apelido() + QStringLiteral(", não é possível Total Zerado !!!"));
  if (txt(DataSet, "empresa").trimmed().isEmpty())
    DataSet->FieldByName(QStringLiteral("empresa"))->SetAsString(empresa);
  if (txt(DataSet, "imprimiu") != u"E" && txt(DataSet, "numero").trimmed().isEmpty()) {
    gradeDoItem(DataSet);
    loteDoItem(DataSet);
  }
  // The beep of the item: weighable or not.
  if (BeepProdutoPesavelFrequencia > 0 || BeepProdutoNaoPesavelFrequencia > 0) {
    if (recibo::Txt(Estoque, QStringLiteral("pesavel")) == u"S") {
      if (BeepProdutoPesavelFrequencia > 0) kv::Bipe(BeepProdutoPesavelFrequencia, BeepProdutoPesavelDuracao);
    } else if (BeepProdutoNaoPesavelFrequencia > 0) {
      kv::Bipe(BeepProdutoNaoPesavelFrequencia, BeepProdutoNaoPesavelDuracao);
    }
  }
  if (DataSet->State() == dsInsert) {
    // The new row's number follows the last sale row's; the totals of the rows
    // written so far come in the same reading (SomaCaixa's sums), made now or
    // just before by the entry.
    if (!lidaAntes_.Lida) leSomasAntes(QString(), QString());
    lidaAntes_.Lida = false;
    DataSet->FieldByName(QStringLiteral("numero_item"))->SetAsString(QString::number(lidaAntes_.NumeroItem + 1));
    somasAntes_.Lidas = true;
    somasAntes_.Venda = lidaAntes_.Venda;
    somasAntes_.Troca = lidaAntes_.Troca;
  }
}

TCaixaDb::NoCaixaDoProduto TCaixaDb::leSomasAntes(const QString& Codigo, const QString& Empresa) {
  const bool doProduto = !Codigo.isEmpty();
  TZQuery z(ConexaoLocal());
  AbreConsultaParametros(
      &z, ConexaoLocal(),
      QStringLiteral("select (select numero_item from ") + TabelaItens() +
          QStringLiteral(" where coalesce(tipo,'')<>'D' order by recno desc limit 0,1) as numero_item,"
                         "sum(case when coalesce(imprimiu,'')<>'E' and coalesce(tipo,'')<>'D' then total end) as "
                         "venda,sum(case when tipo='D' then total end) as troca") +
          (doProduto ? QStringLiteral(",sum(case when Codigo=:kvcodigo and imprimiu<>'E' and empresa=:kvempresa and "
                                      "tipo<>'D' then ") +
                             QtdeEstocadaSql() +
                             QStringLiteral(" else 0 end) as s1,sum(case when Codigo=:kvcodigo and tipo='D' then ") +
                             QtdeEstocadaSql() + QStringLiteral(" else 0 end) as s2")
                     : QString()) +
          QStringLiteral(" from ") + TabelaItens(),
      doProduto ? ParametrosSql{{QStringLiteral("kvcodigo"), Codigo}, {QStringLiteral("kvempresa"), Empresa}}
                : ParametrosSql{});
  // Each value as its number (a sum of no rows is none: 0).
  const auto valor = [&](const char* c) { return recibo::Num(z, QString::fromLatin1(c)); };
  lidaAntes_.Lida = true;
  lidaAntes_.NumeroItem = int(valor("numero_item"));
  lidaAntes_.Venda = Currency(valor("venda"));
  lidaAntes_.Troca = Currency(valor("troca"));
  NoCaixaDoProduto r;
  if (doProduto) {
    r.Qtde = valor("s1");
    r.Devolvido = valor("s2");
  }
  return r;
}

TCaixaDb::NoCaixaDoProduto TCaixaDb::LeAntesDaInclusao(const QString& Codigo, const QString& Empresa) {
  return leSomasAntes(Codigo, Empresa);
}

void TCaixaDb::BalcaoMaqAfterPost(TDataSet* DataSet) {
  if (GradeEmUso) LigaGradeAoItem(sessao_, txt(DataSet, "recno"));
  if (visao_) {
    if (ExisteFiguraGrupo) {
      MostraFigura();
    } else {
      FiguraCaixa fundo;
      fundo.Mostra = FiguraCaixa::Fundo;
      visao_->MostraFigura(fundo);
    }
  }
  // A price that leaves less margin than the product's group asks is told; the
  // margin is of one unit of the product (a box of 12 at 60 sells a unit at 5).
  if (ExibirMargemAbaixo && num(DataSet, "qtde") != 0) {
    const double relacionada = num(DataSet, "qtderelacionada");
    VerificaMargemGrupo(sessao_.Rede, txt(DataSet, "codigo"), sessao_.Empresa,
                        num(DataSet, "total") / (num(DataSet, "qtde") * (relacionada > 0 ? relacionada : 1)));
  }
  if (somasAntes_.Lidas) {
    // The row just inserted added to the totals read before its insert, as the
    // server would sum them (its kinds compared as the server compares them).
    somasAntes_.Lidas = false;
    const auto e = [&](const char* coluna, QLatin1String valor) {
      return IgualComoBanco(txt(DataSet, coluna), QString(valor));
    };
    const Currency total(num(DataSet, "total"));
    const bool devolvida = e("tipo", QLatin1String("D"));
    const bool venda = !devolvida && !e("imprimiu", QLatin1String("E"));
    Venda.SomaVendaCaixa = Currency::deBruto(somasAntes_.Venda.bruto() + (venda ? total.bruto() : 0));
    Venda.SomaTrocaCaixa = Currency::deBruto(somasAntes_.Troca.bruto() + (devolvida ? total.bruto() : 0));
    if (visao_) visao_->MostraTotal(Venda.TotalCaixa());
    acompanhaSaldo();
  } else {
    SomaCaixa();
  }
  if (visao_) {
    visao_->MostraQuantidade(QStringLiteral("1"));
    visao_->HabilitaPagamento(true);
  }
}

void TCaixaDb::AborteInclusao(TDataSet*) {
  if (!incluiItem_) Abort();
}

void TCaixaDb::IncluiItem() {
  const QScopedValueRollback<bool> incluindo(incluiItem_, true);
  BalcaoMaq.Append();
}

QString TCaixaDb::TextoDoItem(const QString& Campo) const {
  const TField* f = BalcaoMaq.Active() && !BalcaoMaq.IsEmpty() ? BalcaoMaq.FindField(Campo) : nullptr;
  return f && !f->IsNull() ? f->AsString() : QString();
}

double TCaixaDb::NumeroDoItem(const QString& Campo) const {
  const TField* f = BalcaoMaq.Active() && !BalcaoMaq.IsEmpty() ? BalcaoMaq.FindField(Campo) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

void TCaixaDb::GuardaInclusao(bool Liga) {
  if (Liga) BalcaoMaq.BeforeInsert = [this](TDataSet* d) { AborteInclusao(d); };
  else BalcaoMaq.BeforeInsert = nullptr;
}

void TCaixaDb::ConfirmaLinhaGrade() {
  if (!BalcaoMaq.Active()) return;
  const QString recno = txt(&BalcaoMaq, "recno");
  if (BalcaoMaq.State() == dsEdit || BalcaoMaq.State() == dsInsert) BalcaoMaq.Post();
  SomaCaixa();
  if (!recno.isEmpty()) BalcaoMaq.Locate(QStringLiteral("recno"), recno);
}

void TCaixaDb::SaiGrade() {
  SomaCaixa();
  if (BalcaoMaq.Active()) BalcaoMaq.Last();
  GuardaInclusao(false);
}

void TCaixaDb::BalcaoMaqAfterCancel(TDataSet*) {
  if (visao_) visao_->HabilitaPagamento(true);
}

void TCaixaDb::BalcaoMaqAfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("imprimiu"))->SetAsString(QStringLiteral("N"));
}

void TCaixaDb::BalcaoMaqBeforeDelete(TDataSet* DataSet) {
  const QString codigo = txt(DataSet, "codigo"), recno = txt(DataSet, "recno");
  const bool balcao = visao_ && visao_->Tela() == TelaCaixa::Balcao;
  if (sessao_.Config.TemSerie) {
    const QString seriais = QStringLiteral("tempserial") + sessao_.Maquina;
    if (balcao) {
      // The counter's serials typed for this item go back to the serials in
      // stock, each one, before they leave the scratch table.
      TZQuery z(sessao_.Tmp);
      AbreConsultaParametros(&z, sessao_.Tmp,
                             QStringLiteral("select codigofornecedor from ") + seriais +
                                 QStringLiteral(" where codigo=:kvcodigo and registro=:kvregistro"),
                             {{QStringLiteral("kvcodigo"), codigo}, {QStringLiteral("kvregistro"), recno}});
      for (z.First(); !z.Eof(); z.Next()) devolveSerial(recibo::Txt(z, QStringLiteral("codigofornecedor")), codigo);
    }
    ExecutaSql(QStringLiteral("delete from ") + seriais + QStringLiteral(" where codigo=") + q(codigo) +
                   QStringLiteral(" and registro=") + q(recno),
               sessao_.Tmp);
    devolveSerial(txt(DataSet, "codigofornecedor"), codigo);
  }
  // The item's own grid rows: this workstation's work row, never a stored line
  // or another workstation's row that happens to bear the same number.
  ExcluiGradeItemCaixa(sessao_, recno);
  if (balcao)
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("Excluir Ítem"),
             QStringLiteral("Códido:") + codigo + QStringLiteral("\r\nDescrição:") + txt(DataSet, "descricao"));
}

void TCaixaDb::gradeDoItem(TDataSet* DataSet) {
  if (!GradeEmUso) return;
  // A new item has no id before its insert: its grid movement waits under this
  // workstation's mark and takes the item's id after the insert (AfterPost).
  const QString recnoAtual = txt(DataSet, "recno");
  const QString id = DataSet->State() == dsInsert || recnoAtual.isEmpty() ? IdGradePendente() : recnoAtual;
  if (TemGradeItemCaixa(sessao_, id)) return;
  const QString codigo = txt(DataSet, "codigo");
  if (!recibo::Registro(sessao_.Rede, QStringLiteral("select grade.recno from grade inner join estoque on "
                                                     "grade.id_estoque=estoque.recno where estoque.codigo=") +
                                          q(codigo) + QStringLiteral(" and estoque.empresa=") + q(sessao_.Empresa) +
                                          QStringLiteral(" limit 0,1"))
           .Existe())
    return;
  // The cells take the units the line moves (a box of 12 is 12).
  const double relacionada = num(DataSet, "qtderelacionada");
  const QString resposta = AbrirCamposGrade(
      ChamadaGradeCaixa(sessao_, id, codigo, QStringLiteral("caixa"), QStringLiteral("1"),
                        relacionada > 0 ? num(DataSet, "qtde") * relacionada : num(DataSet, "qtde"), sessao_.Empresa));
  if (resposta.trimmed().isEmpty() || resposta.trimmed() == u"0") {
    DataSet->Cancel();
    Abort();
  }
  recnoDaResposta(DataSet, resposta, false);
}

void TCaixaDb::loteDoItem(TDataSet* DataSet) {
  if (recibo::Txt(Estoque, QStringLiteral("sngpc")) != u"T") return;
  const QString codigo = txt(DataSet, "codigo");
  if (!recibo::Registro(sessao_.Rede, QStringLiteral("select recno from validade where codigo=") + q(codigo) +
                                          QStringLiteral(" and empresa=") + q(sessao_.Empresa) +
                                          QStringLiteral(" and coalesce(lote,'')<>'' limit 0,1"))
           .Existe())
    recusa(
        DataSet,
        sessao_.Apelido() + QStringLiteral(", este produto está pré-definido no cadastro de estoque como Medicamento "
                                           "Controlado, porém não existe registro de Lote associado ao Movimento de "
                                           "Entrada (Compra, Entrada Interna e etc). Verifique"),
        QStringLiteral("Atenção  !!!"), QStringLiteral("OK"));
  if (!txt(DataSet, "lote").trimmed().isEmpty()) return;
  QString lote;
  // The batch's balance is in the product's units: a box of 12 takes 12 of it.
  const double relacionada = num(DataSet, "qtderelacionada");
  const QString resposta = AbrirCamposLote(
      codigo, sessao_.Empresa, QStringLiteral("caixa"),
      relacionada > 0 ? num(DataSet, "qtde") * relacionada : num(DataSet, "qtde"), lote);
  if (resposta.trimmed().isEmpty() || resposta.trimmed() == u"0") {
    DataSet->Cancel();
    Abort();
  }
  DataSet->FieldByName(QStringLiteral("lote"))->SetAsString(lote);
  recnoDaResposta(DataSet, resposta, true);
}

void TCaixaDb::recnoDaResposta(TDataSet* DataSet, const QString& Resposta, bool ComMaquina) {
  // The grid window answers the work row it drew for a new item, as it is: its
  // digits may begin as the workstation's number does. The batch window answers
  // the workstation's number followed by the row.
  QString linha = Resposta.trimmed();
  if (ComMaquina && linha.startsWith(sessao_.Maquina)) linha = linha.mid(sessao_.Maquina.size());
  if (txt(DataSet, "recno").isEmpty() && linha.toLongLong() > 0)
    DataSet->FieldByName(QStringLiteral("recno"))->SetAsString(linha);
}

FiguraCaixa TCaixaDb::FiguraAtual() {
  FiguraCaixa f;
  auto registro = [this](const QString& Sql) { return recibo::Registro(sessao_.Rede, Sql); };
  const QString codigo = BalcaoMaq.Active() && !BalcaoMaq.IsEmpty() ? txt(&BalcaoMaq, "codigo") : QString();
  QString empresa = BalcaoMaq.Active() && !BalcaoMaq.IsEmpty() ? txt(&BalcaoMaq, "empresa").trimmed() : QString();
  if (empresa.isEmpty()) empresa = sessao_.Empresa;
  const QString chave =
      QStringLiteral(" from estoque where codigo=") + q(codigo) + QStringLiteral(" and empresa=") + q(empresa);
  if (mostrefotoproduto && ExisteFiguraGrupo) {
    // The product's own photo: stored, or a file named in the register.
    const recibo::Registro p = registro(QStringLiteral("select recno,LocalFotoProduto") + chave);
    if (!p.Existe()) {
      f.Mostra = FiguraCaixa::Oculta;
      return f;
    }
    TZQuery foto(sessao_.Rede);
    AbreConsulta(&foto, sessao_.Rede,
                 QStringLiteral("select FotoProduto from estoque where recno=") + q(p[QStringLiteral("recno")]));
    f.Dados = foto.IsEmpty() ? QByteArray() : foto.FieldByName(QStringLiteral("FotoProduto"))->AsBytes();
    if (!f.Dados.isEmpty()) f.Mostra = FiguraCaixa::Guardada;
    else if (!p[QStringLiteral("localfotoproduto")].trimmed().isEmpty()) {
      f.Mostra = FiguraCaixa::DoArquivo;
      f.Arquivo = p[QStringLiteral("localfotoproduto")].trimmed();
    }
    return f;
  }
  const auto jpeg = [&](const QString& Sql) {
    TZQuery c(sessao_.Rede);
    AbreConsulta(&c, sessao_.Rede, Sql);
    return c.IsEmpty() ? QByteArray() : c.FieldByName(QStringLiteral("JPEG"))->AsBytes();
  };
  if (FiguraRandomica) {
    // Any subgroup's picture, and now and then the logo.
    const int n = Sorteio(std::max(MaiorGrupo, 1));
    if (n > 1 && n % 11 == 0) return f;
    const int linhas = int(registro(QStringLiteral("select count(*) as n from subgrupo")).Num(QStringLiteral("n")));
    if (linhas == 0) return f;
    f.Dados = jpeg(QStringLiteral("select JPEG from subgrupo limit ") + QString::number(Sorteio(linhas) - 1) +
                   QStringLiteral(",1"));
  } else {
    // The picture of the product's subgroup, else of its group; one time in
    // MaiorGrupo the logo.
    if (MaiorGrupo > 0 && Sorteio(MaiorGrupo) == 1) return f;
    const recibo::Registro p = registro(QStringLiteral("select grupo,subgrupo") + chave);
    const QString subgrupo = p[QStringLiteral("subgrupo")].trimmed();
    f.Dados = subgrupo.isEmpty()
                  ? jpeg(QStringLiteral("select JPEG from grupo where Descricao=") + q(p[QStringLiteral("grupo")]))
                  : jpeg(QStringLiteral("select JPEG from subgrupo where Descricao=") + q(subgrupo));
  }
  if (!f.Dados.isEmpty()) f.Mostra = FiguraCaixa::Guardada;
  return f;
}

void TCaixaDb::MostraFigura() {
  if (visao_) visao_->MostraFigura(FiguraAtual());
}

void TCaixaDb::AbrePagarTmp() {
  AbreConsulta(&PagarTmp, sessao_.Tmp, QStringLiteral("select * from temppagar") + sessao_.Maquina);
  PagarTmp.BeforePost = [this](TDataSet* d) { PagarTmpBeforePost(d); };
  if (TField* f = PagarTmp.FindField(QStringLiteral("datapagamento")))
    f->OnSetText = [this](TField* s, const QString& t) { PagarTmpDATAPAGAMENTOSetText(s, t); };
}

void TCaixaDb::PagarTmpBeforePost(TDataSet* DataSet) {
  const QString forma = txt(DataSet, "formapagamento").trimmed();
  if (forma.isEmpty() || forma == u"DINHEIRO") return;
  // The sale's company's form (its own row, else the row of no company).
  const recibo::Registro f(sessao_.Rede,
                           QStringLiteral("select Descricao,MaxDias from formapag where Descricao=:f") +
                               LinhaDaEmpresaSql(),
                           {{QStringLiteral("f"), forma}, {QStringLiteral("empresa"), sessao_.Empresa}});
  const int maximo = int(f.Num(QStringLiteral("maxdias")));
  if (!f.Existe() || maximo <= 0) return;
  const TDateTime vencimento = DataSet->FieldByName(QStringLiteral("datavencimento"))->AsDateTime();
  if (vencimento == 0 || std::floor(vencimento) - std::floor(AgoraServidor().Data) <= maximo) return;
  MostraMensagem(QStringLiteral("A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ ") +
                     f[QStringLiteral("descricao")] + u'=' + QString::number(maximo) +
                     QStringLiteral(" dia(s) ] Impossível Continuar !!!"),
                 QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Abort();
}

void TCaixaDb::PagarTmpDATAPAGAMENTOSetText(TField* Sender, const QString& Texto) {
  if (Texto.trimmed().isEmpty() || Texto == u"  /  /  ") {
    Sender->Clear();
    PagarTmp.FieldByName(QStringLiteral("valorreal"))->SetAsFloat(0);
    return;
  }
  Sender->SetAsString(Texto);
}

void TCaixaDb::AbreVendaX(const QString& Sql) {
  AbreConsulta(&VendaX, sessao_.Rede, Sql);
  VendaX.BeforePost = [this](TDataSet* d) { VendaBalcaoBeforePost(d); };
}

void TCaixaDb::AbreVendaDetX(const QString& Sql) {
  AbreConsulta(&VendaDetX, sessao_.Rede, Sql);
  VendaDetX.BeforePost = [this](TDataSet* d) { VendaDetXBeforePost(d); };
  VendaDetX.BeforeDelete = [this](TDataSet* d) { VendaDetXBeforeDelete(d); };
}

void TCaixaDb::VendaBalcaoBeforePost(TDataSet* DataSet) {
  const QString sistema = sessao_.SistemaAtivo;
  const bool caixa = sistema == u"Pet" || sistema == u"Frente de Caixa" || sistema == u"Temeri" || sistema == u"Virir";
  if (!caixa || (visao_ && visao_->Tela() == TelaCaixa::Expedicao)) return;
  const QString tipo = txt(DataSet, "tipo").trimmed();
  if (txt(DataSet, "numero").trimmed().isEmpty()) {
    static const struct {
      const char *tipo, *prefixo, *tabela;
    } kTipos[] = {
        {"7", "DV", "venda"}, {"E", "EX", "venda"}, {"1", "VN", "venda"}, {"0", "OS", "os"}, {"3", "OR", "os"}};
    for (const auto& t : kTipos) {
      if (tipo != QLatin1String(t.tipo)) continue;
      QString empresa = txt(DataSet, "empresa").trimmed();
      if (empresa.isEmpty()) empresa = sessao_.Empresa;
      const SorteioNumero sorteio = SorteioDaSessao(sessao_);
      QString erro;
      const QString numero =
          ProximoNumero(sorteio, empresa, QString::fromLatin1(t.prefixo), QString::fromLatin1(t.tabela), &erro);
      // A stored sale is never written under an empty number: on its own the
      // counter's window told why and the row stays unsaved; inside a posting
      // the reason undoes it, for its caller to tell once it is undone.
      if (numero.isEmpty()) {
        if (SorteioEmLancamento(sorteio))
          throw EDatabaseError(QStringLiteral("não foi possível gerar o número do documento (") +
                               QString::fromLatin1(t.prefixo) + QStringLiteral("): ") + erro);
        Abort();
      }
      DataSet->FieldByName(QStringLiteral("numero"))->SetAsString(numero);
      if (tipo == u"1" || tipo == u"0" || tipo == u"3") Venda.NumeroUltimaVenda = numero;
      break;
    }
  }
  if (tipo != u"3" && txt(DataSet, "placa").trimmed().isEmpty())
    DataSet->FieldByName(QStringLiteral("placa"))->SetAsString(txt(DataSet, "numero"));
}

void TCaixaDb::VendaDetXBeforePost(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("total"))->SetAsFloat(totalDoItem(DataSet, num(DataSet, "precovenda")));
}

void TCaixaDb::VendaDetXBeforeDelete(TDataSet* DataSet) {
  ExcluiItemMovimento(sessao_, QStringLiteral("vendadet"), txt(DataSet, "recno"), QString());
}

void TCaixaDb::SerialTmpBeforeDelete(TDataSet* DataSet) {
  devolveSerial(txt(DataSet, "codigofornecedor"), txt(DataSet, "codigo"));
}

void TCaixaDb::devolveSerial(const QString& Serial, const QString& Codigo) {
  if (Serial.trimmed().isEmpty()) return;
  const ParametrosSql chave{{QStringLiteral("e"), sessao_.Empresa},
                            {QStringLiteral("c"), Codigo},
                            {QStringLiteral("s"), Serial}};
  // One posting: the stock and the exits read under lock, so a sale of the
  // serial another till is storing is waited for and seen.
  ExecutaLancamento(
      [&] {
        // Still in stock (never taken out when the item entered): nothing to give back.
        const recibo::Registro emUso(sessao_.Rede,
                                     QStringLiteral("select recno from serie where empresa=:e and codigo=:c and "
                                                    "codigobarra=:s limit 0,1 for update"),
                                     chave);
        if (emUso.Existe()) return;
        // Gone with a stored sale or exit (another till sold it while this one
        // held it): it is that document's, not this pending item's to give back.
        const recibo::Registro saiu(sessao_.Rede,
                                    QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and "
                                                   "codigobarra=:s limit 0,1 lock in share mode"),
                                    chave);
        if (saiu.Existe()) return;
        // The purchase of this product's serial: the same barcode of another
        // product is not this one.
        const recibo::Registro comprado(sessao_.Rede,
                                        QStringLiteral("select empresa,numero from seriecp where codigobarra=:s and "
                                                       "empresa=:e and codigo=:c limit 0,1"),
                                        chave);
        if (!comprado.Existe()) return;
        ExecutaSqlLancamento(
            QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) values (:e,:s,:c,:n)"),
            {{QStringLiteral("e"), comprado[QStringLiteral("empresa")]},
             {QStringLiteral("s"), Serial},
             {QStringLiteral("c"), Codigo},
             {QStringLiteral("n"), comprado[QStringLiteral("numero")]}},
            sessao_.Rede);
      },
      sessao_.Rede);
}

void TCaixaDb::NaoAltera(TField*, const QString&) {}

bool TCaixaDb::SaldoPermiteQtde(double Qtde) {
  TDataSet* d = &BalcaoMaq;
  const bool balcao = visao_ && visao_->Tela() == TelaCaixa::Balcao;
  QString empresa = txt(d, "empresabaixa").trimmed();
  if (empresa.isEmpty()) empresa = txt(d, "empresa");
  // The stock the line takes: the quantity times its related unit's.
  const double relacionada = num(d, "qtderelacionada");
  if (TestaSaldoBalcao(sessao_, balcao ? QStringLiteral("balcao") : QStringLiteral("caixa"), empresa,
                       txt(d, "codigo"), relacionada > 0 ? Qtde * relacionada : Qtde, d->FieldByName(QStringLiteral("recno"))->AsInteger()))
    return true;
  if (visao_) visao_->FocaEntrada();
  return false;
}

void TCaixaDb::LiberaAlteracao(TField* Sender, const QString& Texto) {
  TDataSet* d = &BalcaoMaq;
  const QString campo = Sender->FieldName().toLower();
  const bool balcao = visao_ && visao_->Tela() == TelaCaixa::Balcao;
  // On the counter the quantity is typed over only with its right (the grid
  // stays editable for a user who may change prices), and so are the boxes,
  // which give the quantity: without it the text is ignored, as on a read-only
  // column.
  if (balcao && (campo == u"qtde" || campo == u"metroquadrado") &&
      !sessao_.Config.TemDireito(QStringLiteral("BalcaoAlterarQtde")))
    return;
  const double valor = naoNegativo(d, Sender, Texto);
  QString empresa = txt(d, "empresabaixa").trimmed();
  if (empresa.isEmpty()) empresa = txt(d, "empresa");
  if (campo == u"metroquadrado") {
    // Boxes typed give the quantity: boxes times the product's area.
    abreProduto(d);
    const double area = recibo::Num(Estoque, QStringLiteral("area"));
    if (area == 0) {
      Sender->Clear();
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", esse produto não contempla ") +
                         QStringLiteral("calculo de caixa pois no cadastro do produto o campo área esta ") +
                         QStringLiteral("vazio !!!"),
                     QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return;
    }
    const double qtde = valor * area;
    if (!TestaSaldoBalcao(sessao_, QStringLiteral("balcao"), empresa, txt(d, "codigo"), qtde,
                          d->FieldByName(QStringLiteral("recno"))->AsInteger())) {
      if (visao_) visao_->FocaEntrada();
      return;
    }
    Sender->SetAsFloat(valor);
    d->FieldByName(QStringLiteral("qtde"))->SetAsFloat(qtde);
  } else if (campo == u"qtde") {
    if (!SaldoPermiteQtde(valor)) return;
    const double antes = Sender->AsFloat();
    Sender->SetAsFloat(valor);
    const std::optional<DescontoDeOrigem> origem =
        num(d, "desconto") <= 0 && IgualComoBanco(txt(d, "tipo"), QStringLiteral("D")) ? descontoDeOrigem(d, antes)
                                                                                        : std::nullopt;
    if (origem) {
      // A line given back takes the discount of each unit given back (3 at 1,00
      // off each edited to 1 is 1,00 off), from its origin's discount over its
      // quantity, rounded once: none at 0 and all of it again typed back up, and
      // 1,00 over 3 is 0,33 on 1 and 1,00 again on 3.
      const Currency preco(num(d, "precovenda"));
      const Currency desconto = DinheiroVezes(origem->Desconto, valor / origem->Qtde);
      d->FieldByName(QStringLiteral("vldesconto"))->SetAsFloat(double(desconto));
      d->FieldByName(QStringLiteral("total"))
          ->SetAsFloat(
              double(TotalDaLinhaCaixa(sessao_.Config, preco, valor, desconto, Currency(num(d, "vlacrescimo")))));
    } else if (num(d, "desconto") > 0) {
      // The percentage of the line at its new quantity, as the discount window
      // gives it: on the line's gross at the cent, rounded once (10 % of
      // 0,5 x 0,89 is 0,04; the biased double took 0,0445 to 0,05).
      const Currency preco(num(d, "precovenda"));
      const Currency desconto = ValorDoDesconto(preco, valor, num(d, "desconto"));
      d->FieldByName(QStringLiteral("vldesconto"))->SetAsFloat(double(desconto));
      d->FieldByName(QStringLiteral("total"))
          ->SetAsFloat(double(TotalDaLinhaCaixa(sessao_.Config, preco, valor, desconto,
                                                Currency(num(d, "vlacrescimo")))));
    }
  } else if (campo == u"total" || campo == u"precovenda") {
    // Prices and totals change on the counter only with its right.
    if (balcao && !sessao_.Config.TemDireito(QStringLiteral("BalcaoAlterarPreco"))) {
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", você não tem direito a alterar ") +
                         QStringLiteral("preço no balcão fale com seu supervisor !!!"),
                     QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return;
    }
    if (campo == u"total") {
      // The total typed: the quantity it buys at the line's price, checked
      // against the stock as a typed quantity is (a box's in its units); the
      // price back at the product's, except on a line of a related unit, which
      // keeps its box's price.
      const double preco = num(d, "precovenda");
      const double relacionada = num(d, "qtderelacionada");
      const double qtde = preco > 0 ? ArredondaValor(valor / preco, 3) : 0;
      if (preco > 0 && !TestaSaldoBalcao(sessao_, balcao ? QStringLiteral("balcao") : QStringLiteral("caixa"), empresa,
                                         txt(d, "codigo"), relacionada > 0 ? qtde * relacionada : qtde,
                                         d->FieldByName(QStringLiteral("recno"))->AsInteger())) {
        if (visao_) visao_->FocaEntrada();
        return;
      }
      Sender->SetAsFloat(valor);
      if (preco > 0) d->FieldByName(QStringLiteral("qtde"))->SetAsFloat(qtde);
      if (relacionada <= 0) {
        abreProduto(d);
        // The product's price at the cent once (15,0849 is 15,08), as the line
        // took it when entered.
        d->FieldByName(QStringLiteral("precovenda"))
            ->SetAsFloat(double(DinheiroDoCalculo(recibo::Num(Estoque, QStringLiteral("precovenda")))));
      }
    } else {
      if (d->State() == dsInsert) Sender->SetAsFloat(valor);
      // A scale line keeps the exact product when stored.
      d->FieldByName(QStringLiteral("total"))->SetAsFloat(totalDoItem(d, valor));
    }
  }
}

void TCaixaDb::BalcaoMaqunidadeSetText(TField* Sender, const QString& Texto) {
  TDataSet* d = &BalcaoMaq;
  const QString unidade = Texto.toUpper().remove(u'\'').trimmed();
  const recibo::Registro tabela(sessao_.Rede, QStringLiteral("select Unidade,Relacao from unidade where Descricao=") +
                                                  q(unidade) + QStringLiteral(" limit 0,1"));
  const QString titulo = QStringLiteral("Dados Incorretos !!!");
  if (!tabela.Existe()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" unidade não cadastrada na Tabela de Unidades !!!"), titulo,
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  abreProduto(d);
  if (Estoque.IsEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", produto não encontrado na arquivo de estoque !!!"), titulo,
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  const QString padrao = recibo::Txt(Estoque, QStringLiteral("unidade")).trimmed();
  const QString relacionada = tabela[QStringLiteral("unidade")].trimmed();
  if (unidade != padrao && relacionada != padrao) {
    MostraMensagem(QStringLiteral("A unidade relacionada na Tabela de Unidade é [") + relacionada +
                       QStringLiteral("] e ") +
                       QStringLiteral("está diferente da Unidade Padrão do Arquivo de Estoque que é [") + padrao +
                       QStringLiteral("] ") + QStringLiteral("Corrija este Conflito !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  Sender->SetAsString(unidade);
  // A unit without a ratio (the product's own, ratio 0) keeps the price: a
  // ratio of 0 would zero it.
  const double relacao = tabela.Num(QStringLiteral("relacao"));
  if (relacao > 0) d->FieldByName(QStringLiteral("precovenda"))->SetAsFloat(num(d, "precovenda") * relacao);
}

void TCaixaDb::BalcaoMaqDescontoSetText(TField* Sender, const QString& Texto) {
  TDataSet* d = &BalcaoMaq;
  const double valor = naoNegativo(d, Sender, Texto);
  const QString tipoPreco = txt(d, "tipopreco").trimmed();
  if (BloqueiaDescontoPromocao && (tipoPreco == u"R" || tipoPreco == u"P"))
    recusa(d,
           sessao_.Apelido() + QStringLiteral(", não é permitido dar desconto, nesse ítem, pois o valor é de Revenda "
                                              "ou de Promoção !!!"));
  Sender->SetAsFloat(valor);
}

void TCaixaDb::BalcaoMaqACRESCIMOSetText(TField* Sender, const QString& Texto) {
  Sender->SetAsFloat(ArredondaValor(naoNegativo(&BalcaoMaq, Sender, Texto), 2));
}

void TCaixaDb::BalcaoMaqVLACRESCIMOSetText(TField* Sender, const QString& Texto) {
  Sender->SetAsFloat(naoNegativo(&BalcaoMaq, Sender, Texto));
}

void TCaixaDb::BalcaoMaqVLACRESCIMOValidate(TField* Sender) {
  TDataSet* d = &BalcaoMaq;
  const double preco = num(d, "precovenda");
  d->FieldByName(QStringLiteral("acrescimo"))->SetAsFloat(preco > 0 ? Sender->AsFloat() * 100 / preco : 0);
}
