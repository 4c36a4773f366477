#include "pos/CxBalcaoPrevia.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxBalcaoPreviaSql.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

double max0(double x) { return x > 0 ? x : 0; }
bool presentePrevia(double v) { return ArredondaDinheiro(v) > 0.001; }
bool naLista(const QString& Lista, const QString& Forma) { return !Forma.isEmpty() && Lista.contains(Forma); }

bool existeItem(const QString& Condicao, const balcao::Valores& V = {}) {
  return balcao::Existe(balcao::Local(),
                        QStringLiteral("select recno from ") + balcao::TabelaItens() + QStringLiteral(" where ") +
                            Condicao + QStringLiteral(" limit 1"),
                        V);
}
bool temItemDevolvido() { return existeItem(QStringLiteral("tipo='D'")); }

CampoBalcao campoPrevia(const char* prefixo, int i) {
  const QString nome = QString::fromLatin1(prefixo) + QString::number(i);
  for (int c = int(CampoBalcao::DEntrada); c <= int(CampoBalcao::BtOrcamento); ++c)
    if (NomeCampoBalcao(CampoBalcao(c)) == nome) return CampoBalcao(c);
  return CampoBalcao::Nenhum;
}

// A date typed dd/mm/yyyy; a day past the month's end is lowered until the date
// exists. Invalid: an invalid QDate.
QDate leData(const QString& Texto) {
  const QStringList p = Texto.trimmed().left(10).split(u'/');
  if (p.size() != 3) return {};
  bool ok1 = false, ok2 = false, ok3 = false;
  int d = p[0].trimmed().toInt(&ok1);
  const int m = p[1].trimmed().toInt(&ok2), a = p[2].trimmed().toInt(&ok3);
  if (!ok1 || !ok2 || !ok3 || m < 1 || m > 12 || d < 1 || a < 1) return {};
  while (d > 28 && !QDate(a, m, d).isValid()) --d;
  return QDate(a, m, d);
}

// The days of instalment i (network ParcelaN; 30 x i when empty or beyond 7).
int diasParcela(const ConfigPreviaBalcao& c, int i) {
  if (i >= 1 && i <= 7) {
    bool ok = false;
    const int d = c.Parcela[i].trimmed().toInt(&ok);
    if (ok) return d;
  }
  return 30 * i;
}

QString docPrevia(int n) { return u'F' + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

Parcela linha(const QDate& Vence, Currency Valor, Currency Previsto, const QString& Forma, const QString& Documento,
              const QDate& Pago = {}, Currency ValorPago = 0) {
  Parcela p;
  p.Vencimento = Vence;
  p.ValorPrevisto = Valor;
  p.ValorOriginal = Previsto;
  p.Forma = Forma;
  p.Documento = Documento;
  p.Pagamento = Pago;
  p.ValorReal = ValorPago;
  return p;
}

// The term rule of the instalment table: a non-cash row due later than its
// form's MaxDias after today is refused (told).
bool prazoAceito(const Parcela& p, const QDate& Hoje) {
  const QString forma = p.Forma.trimmed();
  if (forma.isEmpty() || forma == u"DINHEIRO" || !p.Vencimento.isValid()) return true;
  TZQuery f(balcao::Rede());
  balcao::Abre(f, balcao::Rede(), QStringLiteral("select Descricao,MaxDias from formapag where Descricao=:f limit 1"),
               {{QStringLiteral("f"), forma}});
  const int maximo = int(balcao::Num(f, QStringLiteral("maxdias")));
  if (f.IsEmpty() || maximo <= 0 || Hoje.daysTo(p.Vencimento) <= maximo) return true;
  MostraMensagem(QStringLiteral("A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ ") +
                     balcao::Txt(f, QStringLiteral("descricao")) + u'=' + QString::number(maximo) +
                     QStringLiteral(" dia(s) ] Impossível Continuar !!!"),
                 QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

void gravaParcela(const Parcela& r) {
  const auto valor = [](Currency v) { return QVariant(double(v)); };
  balcao::Executa(
      balcao::Temporaria(),
      QStringLiteral("insert into ") + balcao::TabelaPlano() +
          QStringLiteral(" (datavencimento,valorprevisto,datapagamento,valorreal,formapagamento,documento,"
                         "clienteconta,numerodocumento,historico,taxacartao,valororiginal) values "
                         "(:v,:vp,:p,:vr,:f,:d,'','','',null,:vo)"),
      {{QStringLiteral("v"), r.Vencimento.isValid() ? QVariant(r.Vencimento.toString(Qt::ISODate)) : QVariant()},
       {QStringLiteral("vp"), valor(r.ValorPrevisto)},
       {QStringLiteral("p"), r.Pagamento.isValid() ? QVariant(r.Pagamento.toString(Qt::ISODate)) : QVariant()},
       {QStringLiteral("vr"), r.Pagamento.isValid() ? valor(r.ValorReal) : QVariant()},
       {QStringLiteral("f"), r.Forma},
       {QStringLiteral("d"), r.Documento},
       {QStringLiteral("vo"), valor(r.ValorOriginal)}});
}

int corTema() { return Variaveis ? int(Variaveis->CorSolida.Color) : 0; }

bool libera(const QString& Titulo, const QString& Direito, const QString& Texto, int Cor, double Valor = 0,
            QString* Liberador = nullptr) {
  return LiberacaoSupervisor(Titulo, Direito, Texto, 0, Cor, Valor, QString(), Liberador);
}

}  // namespace

QString NomeCampoBalcao(CampoBalcao Campo) {
  switch (Campo) {
    case CampoBalcao::Nenhum: return {};
    case CampoBalcao::DEntrada: return QStringLiteral("DEntrada");
    case CampoBalcao::NumeroBalcao: return QStringLiteral("NumeroBalcao");
    case CampoBalcao::PreviaValor1: return QStringLiteral("PreviaValor1");
    case CampoBalcao::PreviaValor2: return QStringLiteral("PreviaValor2");
    case CampoBalcao::PreviaValor3: return QStringLiteral("PreviaValor3");
    case CampoBalcao::PreviaValor4: return QStringLiteral("PreviaValor4");
    case CampoBalcao::PreviaDescontoPercentual: return QStringLiteral("PreviaDescontoPercentual");
    case CampoBalcao::PreviaDescontoReal: return QStringLiteral("PreviaDescontoReal");
    case CampoBalcao::PreviaForma2: return QStringLiteral("PreviaForma2");
    case CampoBalcao::PreviaForma3: return QStringLiteral("PreviaForma3");
    case CampoBalcao::PreviaForma4: return QStringLiteral("PreviaForma4");
    case CampoBalcao::PreviaData2: return QStringLiteral("PreviaData2");
    case CampoBalcao::PreviaData3: return QStringLiteral("PreviaData3");
    case CampoBalcao::PreviaData4: return QStringLiteral("PreviaData4");
    case CampoBalcao::PreviaQ2: return QStringLiteral("PreviaQ2");
    case CampoBalcao::PreviaQ3: return QStringLiteral("PreviaQ3");
    case CampoBalcao::PreviaQ4: return QStringLiteral("PreviaQ4");
    case CampoBalcao::Pb1: return QStringLiteral("Pb1");
    case CampoBalcao::PreviaObserva: return QStringLiteral("PreviaObserva");
    case CampoBalcao::SigaPrevia: return QStringLiteral("SigaPrevia");
    case CampoBalcao::EnviarCaixa: return QStringLiteral("EnviarCaixa");
    case CampoBalcao::BtOrcamento: return QStringLiteral("BtOrcamento");
  }
  return {};
}

ConfigPreviaBalcao LeConfigPreviaBalcao() {
  ConfigPreviaBalcao c;
  TZQuery z(balcao::Local());
  balcao::Abre(z, balcao::Local(), QStringLiteral("select * from ") + TabelaConfigMaquina + QStringLiteral(" limit 1"));
  c.FormaPagamentoSenha = balcao::Txt(z, QStringLiteral("FormaPagamentoSenha"));
  c.FormaPagamentoPessoaFisica = balcao::Txt(z, QStringLiteral("FormaPagamentoPessoaFisica"));
  c.FormaPagamentoDias = balcao::Txt(z, QStringLiteral("FormaPagamentoDias"));
  c.PerLiberacaoLimiteCredito = balcao::Num(z, QStringLiteral("PerLiberacaoLimiteCredito"));
  const QString ordem = balcao::Txt(z, QStringLiteral("OrdemProdutos")).trimmed().toUpper();
  c.OrdemProdutos = ordem == u"CÓDIGO INTERNO"      ? QStringLiteral("codigo")
                    : ordem == u"DESCRIÇÃO"         ? QStringLiteral("descricao")
                    : ordem == u"CÓDIGO DE FÁBRICA" ? QStringLiteral("codigofornecedor")
                                                    : QString();
  c.CaixaForma[2] = CaixaForma2;
  c.CaixaForma[3] = CaixaForma3;
  c.CaixaForma[4] = CaixaForma4;
  const QString* parcelas[] = {&Parcela1, &Parcela2, &Parcela3, &Parcela4, &Parcela5, &Parcela6, &Parcela7};
  for (int i = 1; i <= 7; ++i) c.Parcela[i] = *parcelas[i - 1];
  c.DescontoMaximo = DescontoMaximo;
  c.RestricaoPreco =
      balcao::Existe(balcao::Rede(), QStringLiteral("select descricao from formapag where Avista='N' or "
                                                    "Promocao='N' or Revenda='N' or PromocaoRevenda='N' limit 1"));
  c.PromocaoDesconto = ConfigLocalAtiva(QStringLiteral("PromocaoDesconto"));
  c.EnviarCaixa = ConfigLocalAtiva(QStringLiteral("enviarcaixa"));
  c.BalcaoSenhaLimite = ConfigLocalAtiva(QStringLiteral("balcaosenhalimite"));
  c.PagamentoPrecoPercentual = PagamentoPrecoPercentual;
  c.CaixaDescontoTotalVisivel = ConfigLocalAtiva(QStringLiteral("caixadescontototalvisivel"));
  c.VendaPedirSenhaLucroAbaixo = ConfigRedeAtiva(QStringLiteral("vendapedirsenhalucroabaixo"));
  c.RecebeVendaFutura = ConfigLocalAtiva(QStringLiteral("recebevendafutura"));
  c.ConvOrcSemApagar = ConfigLocalAtiva(QStringLiteral("convorcsemapagar"));
  c.ComissaoProduto = ComissaoProduto;
  c.EnviarPagamentosAvista = ConfigLocalAtiva(QStringLiteral("EnviarPagamentosAvista"));
  c.CaixaNumeroEnvelopeObriga = ConfigLocalAtiva(QStringLiteral("caixanumeroenvelopeobriga"));
  c.EstoqueNegativoOrcamento = ConfigRedeAtiva(QStringLiteral("estoquenegativoorcamento"));
  c.CaixaVendaSemSerial = ConfigRedeAtiva(QStringLiteral("caixavendasemserial"));
  c.BalcaoVerOrcamentoCapturar = ConfigLocalAtiva(QStringLiteral("BalcaoVerOrcamentoCapturar"));
  c.EnviarCaixaPapel = EnviarCaixaPapel;
  c.BalcaoPapel = BalcaoPapel;
  c.TituloBalcao = titulobalcao;
  c.VendaCustoPrincipal = VendaCustoPrincipal;
  c.VendaCustoSecundario = VendaCustoSecundario;
  return c;
}

Currency TPreviaBalcao::TotalDisplay() const { return Currency::deBruto(Totais.Total.bruto() - Totais.Troca.bruto()); }
Currency TPreviaBalcao::PreviaTotal() const {
  return Currency::deBruto(TotalDisplay().bruto() + Totais.DescontoItens.bruto());
}
double TPreviaBalcao::DescontoConcedido() const {
  const double base = double(Totais.Total) + double(Totais.DescontoItens);
  return base > 0 ? ArredondaDuasCasas(double(Totais.DescontoItens) * 100 / base) : 0;
}
Currency TPreviaBalcao::Devido() const {
  return Currency::deBruto(Totais.Total.bruto() - Valores.Desconto.bruto() - Totais.Troca.bruto());
}
Currency TPreviaBalcao::Liquido() const {
  return Currency::deBruto(PreviaTotal().bruto() - Valores.Desconto.bruto());
}
void TPreviaBalcao::Limpa() {
  Valores = ValoresPagamento();
  Cheque.clear();
  Observacoes.clear();
  DescontoPercentual = 0;
  TipoVenda.clear();
  Plano.clear();
  Confirmada = false;
  NumeroEmMaos.clear();
  NumeroDigitado.clear();
}

void LePreviaCabecalho(TPreviaBalcao& Previa) {
  Previa.Valores = LeValoresCabecalho();
  Previa.Cheque = Previa.Valores.Doc;
  TZQuery z(balcao::Local());
  balcao::Abre(
      z, balcao::Local(),
      QStringLiteral("select observacoes,tipovenda from ") + balcao::TabelaCabecalho() + QStringLiteral(" limit 1"));
  Previa.Observacoes = balcao::Txt(z, QStringLiteral("observacoes"));
  Previa.TipoVenda = balcao::Txt(z, QStringLiteral("tipovenda"));
}

void GravaPreviaCabecalho(const TPreviaBalcao& Previa) {
  ValoresPagamento v = Previa.Valores;
  v.Doc = Previa.Cheque;
  GravaValoresCabecalho(v);
  balcao::Executa(balcao::Local(),
                  QStringLiteral("update ") + balcao::TabelaCabecalho() + QStringLiteral(" set observacoes=:o"),
                  {{QStringLiteral("o"), Previa.Observacoes}});
}

CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje) {
  return AbrePrevia(Previa, Config, Hoje, QString());
}

CampoBalcao AbrePrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                       const QString& Cliente) {
  if (ArredondaDinheiro(Previa.TotalDisplay()) == 0 && !temItemDevolvido()) {
    balcao::Mensagem(QStringLiteral(", O total a pagar está zerado!!!  Verifique Por Favor."));
    return CampoBalcao::DEntrada;
  }
  if (Config.VendaPedirSenhaLucroAbaixo) TestaLucroBaixo(Cliente, QStringLiteral("itbalcao"), EmpresaLogada);
  const QString hoje = Hoje.toString(kFormatoData);
  const Currency descontoAntes = LeValoresCabecalho().Desconto;
  LePreviaCabecalho(Previa);
  ValoresPagamento& v = Previa.Valores;
  if (!Previa.TipoVenda.trimmed().isEmpty()) {
    for (int k = 2; k <= 4; ++k) {
      if (v.Forma[k].isEmpty()) v.Forma[k] = Config.CaixaForma[k];
      if (!leData(v.Contagem[k]).isValid()) v.Contagem[k] = hoje;
      if (v.Parcelas[k] < 1) v.Parcelas[k] = 1;
    }
  } else {
    v.Pagamento[1] = Currency::deBruto(Previa.Totais.Total.bruto() - descontoAntes.bruto() - Previa.Totais.Troca.bruto());
    for (int k = 2; k <= 4; ++k) {
      v.Pagamento[k] = 0;
      v.Contagem[k] = hoje;
      v.Forma[k] = Config.CaixaForma[k];
    }
    v.Desconto = 0;
    Previa.DescontoPercentual = 0;
    for (int i = 1; i <= 6; ++i) v.P[i] = Config.Parcela[i].trimmed().toInt();
    Previa.Observacoes.clear();
  }
  for (int k = 2; k <= 4; ++k) v.Parcelas[k] = Previa.TipoVenda.trimmed().isEmpty() ? 1 : v.Parcelas[k];
  v.Banco.clear();
  v.Agencia.clear();
  v.NumeroCartao.clear();
  Previa.Cheque.clear();
  GravaPreviaCabecalho(Previa);
  Previa.Plano.clear();
  Previa.NumeroDigitado.clear();
  Previa.Confirmada = false;
  v.DiasVisiveis = false;
  return CampoBalcao::Nenhum;
}

void PropoeDinheiro(TPreviaBalcao& Previa) {
  ValoresPagamento& v = Previa.Valores;
  v.Pagamento[1] = max0(double(ArredondaDinheiro(Previa.Totais.Total)) - v.Desconto - Previa.Totais.Troca -
                        v.Pagamento[2] - v.Pagamento[3] - v.Pagamento[4]);
  Previa.Confirmada = false;
}

void DistribuiPagamento(TPreviaBalcao& Previa, int Campo) {
  if (Campo < 1 || Campo > 3) return;
  Currency* p = Previa.Valores.Pagamento;
  const double a =
      double(ArredondaDinheiro(Previa.Totais.Total)) - Previa.Valores.Desconto - Previa.Totais.Troca;
  const auto resto = [&](int i) {
    double s = a;
    for (int k = 1; k <= 4; ++k)
      if (k != i) s -= p[k];
    p[i] = max0(s);
  };
  // The fields after the one left, in turn, wrapping round to cash.
  for (int passo = 1; passo <= 3; ++passo) {
    const int i = (Campo + passo - 1) % 4 + 1;
    resto(i);
  }
  if (double(p[Campo + 1]) < 0.001) p[Campo + 1] = 0;
}

bool MostraDiasPrevia(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config) {
  const ValoresPagamento& v = Previa.Valores;
  return naLista(Config.FormaPagamentoDias, v.Forma[2]) && v.Pagamento[2] > 0;
}

CampoBalcao DescontoPercentualPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, double Percentual,
                                     const QString& Cliente) {
  const double pct = ArredondaDuasCasas(Percentual);
  Previa.DescontoPercentual = pct;
  const auto aplica = [&] { Previa.Valores.Desconto = ArredondaDinheiro(double(Previa.PreviaTotal()) * pct / 100); };
  if (Config.DescontoMaximo > 0 && Previa.DescontoConcedido() + pct > Config.DescontoMaximo) {
    if (!libera(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"),
                QStringLiteral("Desconto no Total Balcão superior ao Configurado o Cliente(a) ") + Cliente +
                    QStringLiteral(" Desconto de ") + FormatFloat(QStringLiteral("0.00"), pct) +
                    QStringLiteral("% sobre Total Venda:") + TextoDinheiro(Previa.PreviaTotal()),
                corTema(), pct)) {
      Previa.Plano.clear();
      Previa.DescontoPercentual = 0;
      return CampoBalcao::PreviaDescontoPercentual;
    }
    aplica();
    GravaPreviaCabecalho(Previa);
    return CampoBalcao::PreviaDescontoReal;
  }
  aplica();
  GravaPreviaCabecalho(Previa);
  return CampoBalcao::Nenhum;
}

CampoBalcao DescontoRealPrevia(TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, Currency Desconto,
                               const QString& Cliente) {
  Previa.Valores.Desconto = ArredondaDinheiro(Desconto);
  const double total = Previa.PreviaTotal();
  const double pct = total > 0 ? ArredondaValor(double(Previa.Valores.Desconto) * 100 / total, 3) : 0;
  if (Config.DescontoMaximo > 0 && pct > Config.DescontoMaximo && Previa.DescontoPercentual == 0) {
    Previa.DescontoPercentual = pct;
    if (!libera(QStringLiteral("Liberação de Desconto"), QStringLiteral("CaixaDesconto"),
                QStringLiteral("Desconto no Total Balcão superior ao Configurado o Cliente(a) ") + Cliente +
                    QStringLiteral(" Desconto de ") + SimboloMoeda + u' ' + TextoDinheiro(Previa.Valores.Desconto) +
                    QStringLiteral(" sobre Total Venda:") + TextoDinheiro(Previa.PreviaTotal()),
                corTema(), pct)) {
      Previa.Plano.clear();
      Previa.Valores.Desconto = 0;
      GravaPreviaCabecalho(Previa);
      return CampoBalcao::PreviaDescontoReal;
    }
    GravaPreviaCabecalho(Previa);
    return CampoBalcao::PreviaValor1;
  }
  if (Previa.DescontoPercentual == 0) Previa.DescontoPercentual = pct;
  if (Previa.Liquido() <= 0 && !temItemDevolvido()) {
    balcao::Mensagem(QStringLiteral(", O desconto oferecido é maior que o valor da compra. Verifique !!!"),
                     QStringLiteral("Dados Incorretos"), QStringLiteral("Ok"));
    Previa.DescontoPercentual = 0;
    Previa.Valores.Desconto = 0;
    GravaPreviaCabecalho(Previa);
    return CampoBalcao::PreviaDescontoPercentual;
  }
  GravaPreviaCabecalho(Previa);
  return CampoBalcao::Nenhum;
}

CampoBalcao PermiteFormaBalcao(const QString& Forma, const ConfigPreviaBalcao& Config) {
  if (!Config.RestricaoPreco && !Config.PagamentoPrecoPercentual) return CampoBalcao::Nenhum;
  const FormaPagamentoDados f = LeFormaPagamento(SessaoCaixaDoPrograma(), Forma);
  if (!f.Existe) return CampoBalcao::Nenhum;
  const QString titulo = QStringLiteral("Operação Incorreta");
  if (Config.RestricaoPreco) {
    const struct {
      QString flag, condicao, nome;
    } tipos[] = {
        {f.Avista, QStringLiteral("(TipoPreco='' or TipoPreco=' ' or TipoPreco is null)"), NomePrecoVenda},
        {f.Promocao, QStringLiteral("TipoPreco='P'"), NomePrecoPromocao},
        {f.Revenda, QStringLiteral("TipoPreco='R'"), NomePrecoRevenda},
        {f.PromocaoRevenda, QStringLiteral("TipoPreco='M'"), NomePrecoPromocaoRevenda},
    };
    for (const auto& t : tipos)
      if (t.flag.toUpper() == u"N" && existeItem(t.condicao)) {
        balcao::Mensagem(QStringLiteral(", a Forma de Pagamento [") + Forma +
                             QStringLiteral("] não esta liberada para Preços de [") + t.nome +
                             QStringLiteral("] e existem produto(s) na venda com este tipo de Preço !!!"),
                         titulo);
        return CampoBalcao::PreviaValor1;
      }
  }
  if (Config.PagamentoPrecoPercentual) {
    const balcao::Valores v{{QStringLiteral("f"), Forma}};
    if (!existeItem(QStringLiteral("FormaPagamento=:f"), v)) {
      balcao::Mensagem(QStringLiteral(", a Forma de Pagamento [") + Forma +
                           QStringLiteral("] não foi encontrada em Nenhum dos Produtos da Venda !!!"),
                       titulo);
      return CampoBalcao::PreviaValor1;
    }
    TZQuery outro(balcao::Local());
    balcao::Abre(outro, balcao::Local(),
                 QStringLiteral("select FormaPagamento,descricao from ") + balcao::TabelaItens() +
                     QStringLiteral(" where FormaPagamento<>:f or FormaPagamento is null limit 1"),
                 v);
    if (!outro.IsEmpty()) {
      balcao::Mensagem(
          QStringLiteral(", a Forma de Pagamento [") + balcao::Txt(outro, QStringLiteral("formapagamento")) +
              QStringLiteral("] foi encontrada no produto [") + balcao::Txt(outro, QStringLiteral("descricao")) +
              QStringLiteral("] só é possível uma única Forma de Pagamento nos Produtos !!!"),
          titulo);
      return CampoBalcao::PreviaValor1;
    }
  }
  return CampoBalcao::Nenhum;
}

CampoBalcao LiberaCreditoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, int Indice,
                                const QString& Forma, double Valor, const QString& NomeCliente, const QDate& Hoje) {
  const double limite = TextoParaDecimal(QString(LimiteCreditoCliente).replace(u'.', u','));
  if (!Config.BalcaoSenhaLimite || limite == 0) return CampoBalcao::Nenhum;
  const FormaPagamentoDados f = LeFormaPagamento(SessaoCaixaDoPrograma(), Forma);
  if (!f.Existe || f.DebitaLimite != u"S") return CampoBalcao::Nenhum;
  const bool caixa = Indice >= 2 && Indice <= 4;
  if (f.Dias <= 0) {
    if (!caixa) return CampoBalcao::Nenhum;
    if (leData(Previa.Valores.Contagem[Indice]) == Hoje && Previa.Valores.Parcelas[Indice] <= 1)
      return CampoBalcao::Nenhum;
  }
  const CampoBalcao combo = caixa ? campoPrevia("PreviaForma", Indice) : CampoBalcao::Nenhum;
  const double disponivel = TextoParaDecimal(CreditoDisponivelCliente);
  const double p = Config.PerLiberacaoLimiteCredito;
  const QString titulo = QStringLiteral("Limite Estourado !!!");
  const QString valor = FloatToStrF(Valor, TFloatFormat::ffNumber, 15, 2);
  if (p > 0 && disponivel + limite * p / 100 - Valor < 0) {
    balcao::Mensagem(
        QStringLiteral(", o Pagamento [") + valor + QStringLiteral("] estoura o Limite de crédito acima de [ ") +
            FloatToStrF(p, TFloatFormat::ffNumber, 15, 2) +
            QStringLiteral(" % do Valor Base de Crédito do Cliente ] !!! será ncessário alterar o limite do "
                           "Cliente !!!"),
        titulo);
    return combo;
  }
  if (disponivel - Valor < 0) {
    balcao::Mensagem(
        QStringLiteral(", o Pagamento [") + valor +
            QStringLiteral("] estoura o Limite de crédito !!! será ncessário entrar com Senha de Liberação !!!"),
        titulo);
    if (!libera(QStringLiteral("Libera Limite Estourado"), QStringLiteral("CaixaLiberaLimite"),
                QStringLiteral("Liberação de Limite estourado para Cliente ") + NomeCliente +
                    QStringLiteral(", Valor Total das Compras :") + valor,
                clRed))
      return combo;
  }
  return CampoBalcao::Nenhum;
}

QList<Parcela> MontaPlanoBalcao(const TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config, const QDate& Hoje,
                                const DiasDaForma& Dias) {
  QList<Parcela> r;
  const ValoresPagamento& v = Previa.Valores;
  const double total = Previa.Totais.Total, desconto = v.Desconto;
  int c = 0;
  const QString dinheiro = QStringLiteral("DINHEIRO");
  if (presentePrevia(v.Pagamento[1])) {
    const double p1 = v.Pagamento[1];
    if (total - desconto >= double(ArredondaDinheiro(p1))) {
      ++c;
      r << linha(Hoje, p1, p1, dinheiro, docPrevia(c), Hoje, p1);
    } else {
      const Currency devido = total - desconto;
      r << linha(Hoje, devido, devido, dinheiro, docPrevia(c), Hoje, devido);
    }
  }
  for (int k = 2; k <= 4; ++k) {
    const double valor = v.Pagamento[k];
    const QString forma = v.Forma[k];
    if (!presentePrevia(valor) || forma.isEmpty()) continue;
    if (k == 2 && v.DiasVisiveis) {
      int n = 0;
      for (int i = 1; i <= 10; ++i)
        if (v.P[i] > 0) ++n;
      if (n == 0) continue;
      const Currency cada = ArredondaDinheiro(valor / n);
      for (int i = 1; i <= n; ++i) r << linha(Hoje.addDays(v.P[i]), cada, cada, forma, docPrevia(i));
      continue;
    }
    QDate inicio = leData(v.Contagem[k]);
    if (!inicio.isValid()) inicio = Hoje;
    const int d = Dias ? Dias(forma) : 0;
    const int q = v.Parcelas[k] < 1 ? 1 : v.Parcelas[k];
    const Currency cada = ArredondaDinheiro(valor / q);
    const double resto = valor - q * double(cada);
    if (q < 2) {
      ++c;
      const Currency devido = k == 2 ? cada : Currency(valor);
      if (inicio != Hoje) r << linha(inicio, devido, cada, forma, docPrevia(c));
      else if (d < 1)
        r << linha(Hoje, k == 2 ? cada : Currency(valor), cada, forma, docPrevia(c), Hoje,
                   k == 2 ? ArredondaDinheiro(valor) : Currency(valor));
      else r << linha(inicio.addDays(d), cada, cada, forma, docPrevia(c));
    } else {
      for (int i = 1; i <= q; ++i) {
        ++c;
        Currency vi = cada;
        if (k == 2 && i == q && resto > 0) vi = Currency(double(cada) + resto);
        r << linha(inicio.addDays(diasParcela(Config, i)), vi, vi, forma, docPrevia(c));
      }
    }
  }
  return r;
}

QStringList LinhasPlanoBalcao(const QList<Parcela>& Plano) {
  QStringList l;
  for (const Parcela& p : Plano)
    l << SimboloMoeda + u' ' + TextoDinheiro(p.ValorOriginal) + QStringLiteral(" -  ") +
             p.Vencimento.toString(kFormatoData) + QStringLiteral(" - ") + p.Documento + QStringLiteral(" - ") +
             p.Forma.trimmed();
  return l;
}

DesfechoPrevia ConfirmaPrevia(TVendaEmCurso& Venda, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                              const QDate& Hoje) {
  DesfechoPrevia recusa;
  const auto para = [&](CampoBalcao c) {
    recusa.Foco = c;
    return recusa;
  };
  ValoresPagamento& v = Previa.Valores;
  const QString forma1 = QStringLiteral("Dinheiro");
  const auto formaDe = [&](int k) { return k == 1 ? forma1 : v.Forma[k]; };
  const auto algumaNaLista = [&](const QString& lista) {
    for (int k = 1; k <= 4; ++k)
      if (v.Pagamento[k] > 0 && naLista(lista, formaDe(k))) return true;
    return false;
  };
  const QString log = QStringLiteral("Liberado Pagamento Cliente:") + Venda.Cliente + QStringLiteral(" Forma:(") +
                      v.Forma[2] + u',' + v.Forma[3] + u',' + v.Forma[4] + QStringLiteral("), Liberado por:");
  QString liberador;  // who released the form just checked, named in its log
  // 1. Special forms.
  if (!Config.FormaPagamentoSenha.isEmpty() && algumaNaLista(Config.FormaPagamentoSenha)) {
    if (!libera(QStringLiteral("Liberação de Forma de Pagamento"), QStringLiteral("liberaformapagamentoespecial"),
                QStringLiteral("Liberado Forma de Pagamento [ ") + v.Forma[2] + u' ' + v.Forma[3] + u' ' + v.Forma[4] +
                    QStringLiteral(" ]"),
                corTema(), 0, &liberador))
      return para(CampoBalcao::PreviaValor1);
    GravaLog(QStringLiteral("Liberação Forma Pagamento"), log + liberador);
  }
  // 2. Natural persons.
  if (!Config.FormaPagamentoPessoaFisica.isEmpty() && !Previa.AutorizaPessoaFisica && Previa.ClientePessoaFisica &&
      algumaNaLista(Config.FormaPagamentoPessoaFisica)) {
    if (!libera(QStringLiteral("Liberar Pagamento Pessoa Física"), QStringLiteral("AutorizaPagamentoPessoaFisica"),
                QStringLiteral("Liberado Forma de Pagamento Pessoa Física [ ") + forma1 + u' ' + v.Forma[2] + u' ' +
                    v.Forma[3] + u' ' + v.Forma[4] + QStringLiteral(" ]"),
                0x808000, 0, &liberador))
      return para(CampoBalcao::PreviaValor1);
    GravaLog(QStringLiteral("Liberação Forma Pagamento"), log + liberador);
  }
  // 3. Instalment days.
  if (v.DiasVisiveis && v.P[1] <= 0) {
    balcao::Mensagem(
        QStringLiteral(", você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3...."));
    return para(CampoBalcao::Pb1);
  }
  // 5. Start dates.
  for (int k = 2; k <= 4; ++k) {
    const QDate d = leData(v.Contagem[k]);
    if (v.Pagamento[k] > 0 && d.isValid() && d < Hoje) {
      balcao::Mensagem(
          QStringLiteral(", A data inicial para contagem de Pré-Datado não pode ser menor que a data de hoje."));
      return para(campoPrevia("PreviaData", k));
    }
  }
  // 6. Instalment counts.
  for (int k = 2; k <= 4; ++k)
    if (v.Parcelas[k] < 1) {
      balcao::Mensagem(QStringLiteral(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."));
      return para(campoPrevia("PreviaQ", k));
    }
  // 7. The preview stored.
  GravaPreviaCabecalho(Previa);
  // 8. Amount covered.
  if (Previa.Totais.Troca == 0) {
    const double soma =
        ArredondaDinheiro(double(v.Desconto) + v.Pagamento[1] + v.Pagamento[2] + v.Pagamento[3] + v.Pagamento[4]);
    if (double(ArredondaDinheiro(Previa.Totais.Total)) > soma) {
      balcao::Mensagem(
          QStringLiteral(", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da "
                         "conta, por favor verifique !!!"));
      return para(CampoBalcao::PreviaValor1);
    }
  }
  // 9. Discount on special prices.
  if (v.Desconto > 0 && Config.PromocaoDesconto && existeItem(QStringLiteral("tipopreco='P' or tipopreco='R'"))) {
    balcao::Mensagem(QStringLiteral(", não é permitido dar desconto, pois existem Produtos com valor de Revenda ou de "
                                    "Promoção !!!"),
                     QStringLiteral("Alerta"), QStringLiteral("ERRO"));
    return para(CampoBalcao::PreviaDescontoReal);
  }
  // 10. Forms 2 to 4: credit limit, price types, a name.
  for (int k = 2; k <= 4; ++k) {
    if (!presentePrevia(v.Pagamento[k])) continue;
    CampoBalcao c = LiberaCreditoBalcao(Previa, Config, k, v.Forma[k], v.Pagamento[k], Venda.Cliente, Hoje);
    if (c == CampoBalcao::Nenhum) c = PermiteFormaBalcao(v.Forma[k], Config);
    if (c != CampoBalcao::Nenhum) return para(c);
    if (v.Forma[k].isEmpty()) {
      balcao::Mensagem(QStringLiteral(", informe qual a forma de pagamento %1.").arg(k));
      return para(campoPrevia("PreviaForma", k));
    }
  }
  // 11 to 14. The plan, in the emptied table.
  LimpaTabela(balcao::TabelaPlano(), QStringLiteral("tmp"));
  Previa.Plano.clear();
  if (presentePrevia(v.Pagamento[1])) {
    const CampoBalcao c = PermiteFormaBalcao(QStringLiteral("DINHEIRO"), Config);
    if (c != CampoBalcao::Nenhum) return para(c);
  }
  const QList<Parcela> plano = MontaPlanoBalcao(
      Previa, Config, Hoje, [](const QString& Forma) { return LeFormaPagamento(SessaoCaixaDoPrograma(), Forma).Dias; });
  QList<Parcela> gravadas;
  for (const Parcela& p : plano) {
    if (!prazoAceito(p, Hoje)) {
      Previa.Plano = LinhasPlanoBalcao(gravadas);
      return para(CampoBalcao::Nenhum);
    }
    gravaParcela(p);
    gravadas << p;
  }
  // 15, 16.
  Previa.Plano = LinhasPlanoBalcao(gravadas);
  Previa.Confirmada = !Config.EnviarCaixa;
  DesfechoPrevia ok;
  ok.Confirmada = true;
  ok.Foco = Config.EnviarCaixa ? CampoBalcao::BtOrcamento : CampoBalcao::EnviarCaixa;
  return ok;
}

void ClienteEscolhidoBalcao(TVendaEmCurso& Venda, const QString& Cliente, const QString& VendedorCliente,
                            bool UsarVendedorCliente) {
  if (Cliente.trimmed().isEmpty()) return;
  balcao::Executa(balcao::Local(),
                  QStringLiteral("update ") + balcao::TabelaCabecalho() + QStringLiteral(" set vendedor=:v,cliente=:c"),
                  {{QStringLiteral("v"), VendedorCliente}, {QStringLiteral("c"), Cliente}});
  Venda.Cliente = Cliente;
  if (UsarVendedorCliente) Venda.Vendedor = VendedorCliente;
}

QList<Parcela> LePlanoBalcao() {
  QList<Parcela> l;
  TZQuery z(balcao::Temporaria());
  balcao::Abre(z, balcao::Temporaria(),
               QStringLiteral("select * from ") + balcao::TabelaPlano() + QStringLiteral(" order by recno"));
  for (z.First(); !z.Eof(); z.Next()) {
    Parcela p;
    p.Vencimento = QDate::fromString(balcao::Txt(z, QStringLiteral("datavencimento")).left(10), kFormatoData);
    p.Pagamento = QDate::fromString(balcao::Txt(z, QStringLiteral("datapagamento")).left(10), kFormatoData);
    p.ValorPrevisto = balcao::Num(z, QStringLiteral("valorprevisto"));
    p.ValorReal = balcao::Num(z, QStringLiteral("valorreal"));
    p.ValorOriginal = balcao::Num(z, QStringLiteral("valororiginal"));
    p.Forma = balcao::Txt(z, QStringLiteral("formapagamento"));
    p.Documento = balcao::Txt(z, QStringLiteral("documento"));
    p.NumeroDocumento = balcao::Txt(z, QStringLiteral("numerodocumento"));
    p.Historico = balcao::Txt(z, QStringLiteral("historico"));
    p.Conta = balcao::Txt(z, QStringLiteral("clienteconta"));
    l << p;
  }
  return l;
}
