#include "common/UntFuncoesGenericas_Financeiro.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

QString LimiteCreditoCliente;
QString CreditoDisponivelCliente;
QString CreditoRestanteCliente;

namespace {

using sqltexto::q;
QString duasCasas(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 10, 2); }
QDate dataDe(const QString& t) {
  QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? d : QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
}

// Where the card fee rows go and whose they are: the connection, the results
// centres and the operator.
struct OrigemTaxa {
  TZConnection* Conexao;
  QString CartaoPrincipal, CartaoSecundario, Operador;
};

// One receivable row of a card fee: the columns of LancaTaxaCartao in their order,
// written at the moment Agora. The fee rows carry their payment's document, which
// the settlement makes one letter longer than the instalment's ("...-F01D"): of
// an instalment whose document fills the column that name is cut to the column's
// 20 characters, as the column holds it, rather than refusing the settlement.
void linhaTaxa(const OrigemTaxa& O, const MomentoServidor& Agora, const QString& Documento, const QString& Empresa,
               const QString& Cliente, const QString& Tipo, const QString& Historico, const QString& Forma,
               const QString& Vencimento, const QString& Pagamento, const QString& TipoLancamento, const QString& Conta,
               double Valor) {
  ExecutaSql(QStringLiteral("insert into recpag (Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,"
                            "CustoSecundario,Historico,FormaPagamento,Datavencimento,datapagamento,NumeroDocumento,"
                            "TipoLancamento,Conciliado,ClienteConta,Operador,DataHoraAtualizado,ValorPrevisto,"
                            "valorreal)  VALUES (") +
                 q(Documento.left(20)) + u',' + q(Empresa) + u',' + DataSql(Agora.DataTexto) + u',' + q(Cliente) + u',' +
                 q(Tipo) + u',' + q(O.CartaoPrincipal) + u',' + q(O.CartaoSecundario) + u',' + q(Historico) + u',' +
                 q(Forma) + u',' + DataSql(Vencimento) + u',' + DataSql(Pagamento) + u',' + q(QString()) + u',' +
                 q(TipoLancamento) + u',' + q(QStringLiteral("SIM")) + u',' + q(Conta) + u',' + q(O.Operador) + u',' +
                 DataHoraSql(Agora.DataHoraTexto) + u',' + q(NumeroSql(Valor)) + u',' + q(NumeroSql(Valor)) + u')',
             O.Conexao);
}

void lancaTaxaCartao(const OrigemTaxa& O, const QString& Documento, const QString& Empresa, const QString& Cliente,
                     const QString& FormaPagamento, const QString& Vencimento, const QString& Conta,
                     Currency ValorTaxa, Currency ValorCheio, bool SemComplemento,
                     const std::optional<MomentoServidor>& Agora) {
  const MomentoServidor agora = Agora ? *Agora : AgoraServidor(O.Conexao);  // the rows of one posting share it
  const double taxa = double(ValorTaxa);
  if (ConfigRedeAtiva(QStringLiteral("vidaclientebaixacartaovalorcheio"), QString(), O.Conexao) &&
      PegaValorSql(QStringLiteral("select recno from recpag where documento=") + q(Documento) +
                       QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" limit 0,1"),
                   O.Conexao)
          .isEmpty())
    linhaTaxa(O, agora, Documento, Empresa, Cliente, QStringLiteral("4"),
              QStringLiteral("Valor total da transação do Cartão"), FormaPagamento, Vencimento, agora.DataTexto,
              QStringLiteral("NORMAL"), QStringLiteral("XXX-XXX-XXX-XXX"), double(ValorCheio));
  linhaTaxa(O, agora, Documento, Empresa, Cliente, QStringLiteral("3"),
            QStringLiteral("taxa de administração de cartao de crédito"), FormaPagamento, Vencimento, Vencimento,
            QStringLiteral("DISTRIBUIDO"), Conta, taxa);
  if (!SemComplemento)
    linhaTaxa(O, agora, Documento, Empresa, Cliente, QStringLiteral("4"),
              QStringLiteral("taxa de administração de cartao de crédito complemento do Valor líquido"), FormaPagamento,
              Vencimento, Vencimento, QStringLiteral("DISTRIBUIDO"), Conta, taxa);
}

}  // namespace

void LancaTaxaCartao(const SessaoPrograma& Sessao, const QString& Documento, const QString& Empresa,
                     const QString& Cliente, const QString& FormaPagamento, const QString& Vencimento,
                     const QString& Conta, Currency ValorTaxa, Currency ValorCheio, bool SemComplemento,
                     const std::optional<MomentoServidor>& Agora) {
  lancaTaxaCartao({Sessao.Rede, CartaoPrincipal, CartaoSecundario, Sessao.Apelido()}, Documento, Empresa, Cliente,
                  FormaPagamento, Vencimento, Conta, ValorTaxa, ValorCheio, SemComplemento, Agora);
}

void LancaTaxaCartao(const SessaoCaixa& Sessao, const QString& Documento, const QString& Empresa,
                     const QString& Cliente, const QString& FormaPagamento, const QString& Vencimento,
                     const QString& Conta, Currency ValorTaxa, Currency ValorCheio, bool SemComplemento,
                     const std::optional<MomentoServidor>& Agora) {
  lancaTaxaCartao({Sessao.Rede, Sessao.Config.CartaoPrincipal, Sessao.Config.CartaoSecundario, Sessao.Apelido()},
                  Documento, Empresa, Cliente, FormaPagamento, Vencimento, Conta, ValorTaxa, ValorCheio, SemComplemento,
                  Agora);
}

double SaldoBonusFidelidade(TZConnection* Rede, const QString& Cliente) {
  TZQuery s(Rede);
  s.SetParamCheck(false);
  s.SQL.Add(QStringLiteral("select sum(valorbonus-valorutilizado) from clientefidelidade where fantasia=") +
            q(Cliente.trimmed()) + QStringLiteral(" and valorutilizado<valorbonus"));
  s.Open();
  return s.IsEmpty() || s.Fields(0)->IsNull() ? 0 : s.Fields(0)->AsFloat();
}

namespace {

// Spends Valor of the customer's bonus rows, oldest first, on Rede inside a
// posting: the rows with a remainder are read locked, so another till's
// spending waits for this one or this one sees it; each row's use is a
// conditional write, counted. The balance found short: nothing written, the
// balance given back (none: spent).
std::optional<double> gastaBonusFidelidade(TZConnection* Rede, const QString& Cliente, const QString& Numero,
                                           const QString& Empresa, const QString& Tabela, double Valor) {
  std::optional<double> falta;
  ExecutaLancamento(
      [&] {
        falta.reset();
        struct Bonus {
          qint64 Recno;
          double Resto;
        };
        QList<Bonus> bonus;
        double saldo = 0;
        {
          TZQuery b(Rede);
          AbreConsultaParametros(&b, Rede,
                                 QStringLiteral("select recno,valorbonus-valorutilizado from clientefidelidade where "
                                                "fantasia=:c and valorutilizado<valorbonus order by dataprocessado,"
                                                "recno for update"),
                                 {{QStringLiteral("c"), Cliente}});
          for (b.First(); !b.Eof(); b.Next()) {
            bonus.append({b.Fields(0)->AsLargeInt(), b.Fields(1)->AsFloat()});
            saldo += bonus.last().Resto;
          }
        }
        if (ArredondaDinheiro(saldo) < ArredondaDinheiro(Valor)) {
          falta = saldo;
          return;
        }
        const QDate hoje = DateToQDate(AgoraServidor(Rede).Data);  // one spending, one day
        double resta = Valor;
        for (const Bonus& r : bonus) {
          if (resta <= 0.00001) break;
          const double usado = qMin(r.Resto, resta);
          ExecutaSqlLancamento(
              QStringLiteral("update ") + Tabela +
                  QStringLiteral(" set valorfidelidade=ifnull(valorfidelidade,0)+:u where numero=:n "
                                 "and empresa=:e"),
              {{QStringLiteral("u"), usado}, {QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}}, Rede);
          if (ExecutaSqlLancamentoContando(
                  QStringLiteral("update clientefidelidade set valorutilizado=valorutilizado+:u,numeroutilizado=:n,"
                                 "dataconverssao=:d where recno=:r and valorutilizado+:u<=valorbonus+0.00001"),
                  {{QStringLiteral("u"), usado},
                   {QStringLiteral("n"), Numero},
                   {QStringLiteral("d"), hoje},
                   {QStringLiteral("r"), r.Recno}},
                  Rede) != 1)
            throw EDatabaseError(QStringLiteral("o bônus do cliente mudou durante a gravação"));
          resta -= usado;
        }
      },
      Rede);
  return falta;
}

QString textoBonusMudou(const QString& Usuario, const QString& Cliente, double Saldo, double Valor) {
  return Usuario + QStringLiteral(", o saldo do bônus do cliente [ ") + Cliente +
         QStringLiteral(" ] mudou: restam [ ") + duasCasas(Saldo) + QStringLiteral(" ] para os [ ") + duasCasas(Valor) +
         QStringLiteral(" ] deste pagamento, que não foi gravado. Verifique !!!");
}

}  // namespace

bool UtilizaBonusFidelidade(const SessaoPrograma& S, const QString& Forma, const QString& Cliente,
                            const QString& Numero, const QString& Empresa, const QString& Tabela, double Valor) {
  const QString cliente = Cliente.trimmed();
  if (formapagamentofidelidade.isEmpty() || MaiusculoSemAspas(Forma) != MaiusculoSemAspas(formapagamentofidelidade))
    return true;
  const double saldo = SaldoBonusFidelidade(S.Rede, cliente);
  if (saldo < Valor) {
    MostraMensagem(S.Apelido() + QStringLiteral(", o valor solicitado [") + duasCasas(Valor) +
                       QStringLiteral("] do cliente [ ") + cliente +
                       QStringLiteral(" ] é maior que o bônus disponível [ ") + duasCasas(saldo) +
                       QStringLiteral(" ] Verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (const std::optional<double> falta =
          gastaBonusFidelidade(S.Rede, cliente, Numero, Empresa, Tabela.trimmed(), Valor)) {
    const QString texto = textoBonusMudou(S.Apelido(), cliente, *falta, Valor);
    AposLancamento([texto] { MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0); });
    return false;
  }
  return true;
}

bool GastaBonusFidelidade(const SessaoCaixa& S, const QString& Forma, const QString& Cliente, const QString& Numero,
                          const QString& Tabela, double Valor) {
  const QString& fidelidade = S.Config.formapagamentofidelidade;
  if (fidelidade.isEmpty() || MaiusculoSemAspas(Forma) != MaiusculoSemAspas(fidelidade)) return false;
  const QString cliente = Cliente.trimmed();
  if (const std::optional<double> falta = gastaBonusFidelidade(S.Rede, cliente, Numero, S.Empresa, Tabela, Valor))
    throw ERecusaLancamento(textoBonusMudou(S.Apelido(), cliente, *falta, Valor));
  return true;
}

void DevolveBonusFidelidade(TZConnection* Rede, const QString& Cliente, const QString& Numero, Currency Valor) {
  if (ArredondaDinheiro(Valor) <= Currency() || Numero.trimmed().isEmpty()) return;
  const ParametrosSql chave{{QStringLiteral("c"), Cliente.trimmed()}, {QStringLiteral("n"), Numero}};
  Currency resta = ArredondaDinheiro(Valor);
  const auto devolve = [&](const QString& Onde) {
    TZQuery b(Rede);
    AbreConsultaParametros(&b, Rede,
                           QStringLiteral("select recno,valorutilizado from clientefidelidade where fantasia=:c and "
                                          "valorutilizado>0 and ") +
                               Onde + QStringLiteral(" for update"),
                           chave);
    for (b.First(); !b.Eof() && resta > Currency(); b.Next()) {
      const Currency usado = ArredondaDinheiro(Currency(b.Fields(1)->AsFloat()));
      const Currency volta = usado < resta ? usado : resta;
      ParametrosSql p{{QStringLiteral("r"), b.Fields(0)->AsLargeInt()}};
      if (volta == usado) {
        ExecutaSqlLancamento(QStringLiteral("update clientefidelidade set valorutilizado=0,numeroutilizado=null,"
                                            "dataconverssao=null where recno=:r"),
                             p, Rede);
      } else {
        p.append({QStringLiteral("v"), double(volta)});
        ExecutaSqlLancamento(
            QStringLiteral("update clientefidelidade set valorutilizado=valorutilizado-:v where recno=:r"), p, Rede);
      }
      resta -= volta;
    }
  };
  // The spending went oldest first, so only its first row may hold an earlier
  // use: given back from the last row spent, that earlier use stays.
  devolve(QStringLiteral("numeroutilizado=:n order by dataprocessado desc,recno desc"));
  // A row whose rest a later sale spent names that sale: what the rows naming
  // this one do not hold goes back to the customer's other used bonus, oldest
  // first (where spending finishes a row), so the balance comes back whole and
  // the later sale, undone, finds the rest the same way.
  if (resta > Currency())
    devolve(QStringLiteral("coalesce(numeroutilizado,'')<>:n order by dataprocessado,recno"));
}

namespace {
struct BonusDaVenda {
  QString Cliente;
  Currency Valor;
};
// A sale's header, or a service order's (the till spends bonus on both). A
// cancelled sale's record (kind C) keeps the figure of the sale it was, whose
// bonus went back, or on with the kept sale, when it was cancelled: it has none
// of its own, and undoing it gives back nothing (else the fallback to the
// customer's other rows would free what other sales spent).
BonusDaVenda leBonusDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero,
                             const QString& Tabela) {
  const bool ordem = Tabela.compare(QLatin1String("os"), Qt::CaseInsensitive) == 0;
  TZQuery v(Rede);
  AbreConsultaParametros(&v, Rede,
                         ordem ? QStringLiteral("select cliente,valorfidelidade from os where empresa=:e and numero=:n "
                                                "order by recno limit 1 for update")
                               : QStringLiteral("select cliente,valorfidelidade from venda where empresa=:e and numero=:n "
                                                "and coalesce(tipo,'')<>'C' order by recno limit 1 for update"),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  if (v.IsEmpty()) return {};
  return {v.Fields(0)->AsString().trimmed(), ArredondaDinheiro(Currency(v.Fields(1)->AsFloat()))};
}
}  // namespace

void DevolveBonusDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Tabela) {
  const BonusDaVenda b = leBonusDaVenda(Rede, Empresa, Numero, Tabela);
  DevolveBonusFidelidade(Rede, b.Cliente, Numero, b.Valor);
}

void PassaBonusDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Novo,
                       const QString& Tabela) {
  const BonusDaVenda b = leBonusDaVenda(Rede, Empresa, Numero, Tabela);
  if (b.Valor <= Currency() || Numero.trimmed().isEmpty()) return;
  ExecutaSqlLancamento(QStringLiteral("update clientefidelidade set numeroutilizado=:novo where fantasia=:c and "
                                      "numeroutilizado=:n and valorutilizado>0"),
                       {{QStringLiteral("novo"), Novo}, {QStringLiteral("c"), b.Cliente}, {QStringLiteral("n"), Numero}},
                       Rede);
}

QString CalculaCreditoCliente(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  return CalculaCreditoClienteLido(Rede, Cliente, Empresa).Texto;
}

CreditoCliente CalculaCreditoClienteLido(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  const CreditoCliente c = LeCreditoCliente(Rede, Cliente, Empresa);
  LimiteCreditoCliente = FloatToStr(double(c.Limite));
  CreditoDisponivelCliente = c.Disponivel ? FloatToStr(double(*c.Disponivel)) : QString();
  CreditoRestanteCliente = CreditoDisponivelCliente;
  return c;
}

void TravaClienteNoLancamento(TZConnection* Rede, const QString& Cliente) {
  TZQuery t(Rede);
  AbreConsultaParametros(&t, Rede, QStringLiteral("select recno from cliente where fantasia=:c for update"),
                         {{QStringLiteral("c"), Cliente}});
}

CreditoCliente LeCreditoCliente(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  CreditoCliente credito;
  // The customer of the document's company: a name another shop's customer
  // bears too (entered first) would give this one that one's limit and terms.
  TZQuery c(Rede);
  AbreConsultaParametros(&c, Rede,
                         QStringLiteral("select recno,LimiteCredito,DiasJuros,multa,juros from cliente where "
                                        "fantasia=:c") +
                             EmpresaPrimeiroSql(),
                         {{QStringLiteral("c"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  c.First();
  const bool achou = !c.Eof();
  const double limite = achou ? c.FieldByName(QStringLiteral("LimiteCredito"))->AsFloat() : 0;
  credito.Limite = limite;
  double juros = achou ? c.FieldByName(QStringLiteral("juros"))->AsFloat() : 0;
  double multa = achou ? c.FieldByName(QStringLiteral("multa"))->AsFloat() : 0;
  const int carencia = achou ? int(c.FieldByName(QStringLiteral("DiasJuros"))->AsFloat()) : 0;
  c.Close();
  if (juros < 0) juros = 0;
  if (multa < 0) multa = 0;
  if (juros == 0) juros = JurosMora;
  if (multa == 0) multa = MultaAtraso;
  TZQuery r(Rede);
  AbreConsulta(&r, Rede,
               QStringLiteral("select recpag.datavencimento,recpag.valorprevisto,recpag.FormaPagamento,"
                              "(select upper(f.DebitarLimiteCreditoCliente) from formapag f where "
                              "f.Descricao=recpag.FormaPagamento") +
                   LinhaDaEmpresaSql(QStringLiteral("f.empresa"), QStringLiteral("recpag.empresa")) +
                   QStringLiteral(") debita from recpag where Cliente=") +
                   q(Cliente) + QStringLiteral(" and (Tipo=8 or Tipo=2)"));
  Currency aberto, cobrado;
  const QDate dia = QDate::fromString(AgoraServidor(Rede).DataTexto, QStringLiteral("dd/MM/yyyy"));
  for (r.First(); !r.Eof(); r.Next()) {
    if (limite > 0 && r.FieldByName(QStringLiteral("debita"))->AsString() != u"S") continue;
    const Currency v(r.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
    const QDate venc = dataDe(r.FieldByName(QStringLiteral("datavencimento"))->AsString());
    aberto += v;
    const qint64 dias = venc.isValid() && dia.isValid() ? venc.daysTo(dia) : 0;
    if (dias > 0 && (carencia == 0 || dias >= carencia)) {
      // Each receivable with its fine and interest once at the cent, as the
      // accounts list gives it: 101,00 a day late at 2 % and 0,5 % a day is
      // 103,53 (103,525), not a sum in double just below or above the half.
      SomaDinheiroVezes s;
      s.Soma(v, 1.0);
      s.Soma(v, multa / 100.0);
      s.Soma(v, juros * double(dias) / 100.0);
      cobrado += s.Total();
    } else {
      cobrado += v;
    }
  }
  r.Close();
  if (limite != 0) credito.Disponivel = Currency(limite) - qMax(cobrado, aberto);
  credito.Aberto = double(aberto);
  credito.Cobrado = double(cobrado);
  credito.Texto = u'[' + FloatToStr(credito.Aberto) + QStringLiteral("](") + FloatToStr(credito.Cobrado) + u')';
  return credito;
}

double TaxaAdministracaoDaForma(TZConnection* Rede, const QString& Forma, const QString& Empresa) {
  TZQuery f(Rede);
  if (!AbreConsultaParametros(
          &f, Rede, QStringLiteral("select Administracao from formapag where Descricao=:forma") + LinhaDaEmpresaSql(),
          {{QStringLiteral("forma"), Forma}, {QStringLiteral("empresa"), Empresa}}) ||
      f.IsEmpty())
    return 0;
  return f.Fields(0)->AsFloat();
}

double ValorComTaxaDaLinha(double Taxa, double Valor, double Original, double Real, bool RealIgualPrevisto) {
  // A fee of 100 or more leaves nothing after it, so no amount before it can be
  // told (and 100 would divide by zero): the amount is returned unchanged.
  if (Taxa <= 0 || Taxa >= 100) return Valor;
  const double bruto = Valor * 100 / (100 - Taxa);
  if (Original <= 0) return bruto;
  if (Real <= 0 || RealIgualPrevisto) return Original;
  return bruto;
}

double ValorComTaxaAdministracao(const QString& Forma, TZConnection* Rede, const QString& Recno, const QString& Tabela,
                                 double Valor) {
  // The row and the fee of its company's form (its own, else the form of no
  // company) in one read; a row not found has no company: the form of none.
  TZQuery r(Rede);
  const QString tabela = NomeTabelaSql(Tabela).isEmpty() ? Tabela : NomeTabelaSql(Tabela);
  const bool lida = AbreConsultaParametros(
      &r, Rede,
      QStringLiteral("select t.valororiginal,t.valorprevisto,t.valorreal,(select f.Administracao from formapag f "
                     "where f.Descricao=:forma") +
          LinhaDaEmpresaSql(QStringLiteral("f.empresa"), QStringLiteral("t.empresa")) + QStringLiteral(") taxa from ") +
          tabela + QStringLiteral(" t where t.recno=:recno"),
      {{QStringLiteral("forma"), Forma}, {QStringLiteral("recno"), Recno}});
  const bool achada = lida && !r.IsEmpty();
  const double taxa =
      achada ? r.FieldByName(QStringLiteral("taxa"))->AsFloat() : TaxaAdministracaoDaForma(Rede, Forma, {});
  if (taxa <= 0 || taxa >= 100) return Valor;
  const double bruto = Valor * 100 / (100 - taxa);
  if (!achada) return bruto;
  return ValorComTaxaDaLinha(taxa, Valor, r.FieldByName(QStringLiteral("valororiginal"))->AsFloat(),
                             r.FieldByName(QStringLiteral("valorreal"))->AsFloat(),
                             r.FieldByName(QStringLiteral("valorreal"))->AsString() ==
                                 r.FieldByName(QStringLiteral("valorprevisto"))->AsString());
}

void CorrigeIntegridadeFinanceiro(const SessaoPrograma& Sessao) {
  const struct {
    QString tabela, filtro;
  } passos[] = {
      {QStringLiteral("os"), QStringLiteral("os.tipo=") + q(QStringLiteral("0"))},
      {QStringLiteral("producao"), QStringLiteral("substring(producao.numero,1,2)=") + q(QStringLiteral("OP"))},
  };
  for (const auto& p : passos) {
    const QString juncao = QStringLiteral(
                               " inner join recpag on %1.numero=substring(recpag.documento,1,14)and "
                               "%1.empresa=recpag.empresa where ")
                               .arg(p.tabela) +
                           p.filtro + QStringLiteral(" and %1.cliente<>recpag.cliente").arg(p.tabela);
    TZQuery s(Sessao.Rede);
    AbreConsulta(&s, Sessao.Rede, QStringLiteral("select %1.numero,%1.empresa from %1").arg(p.tabela) + juncao);
    s.First();
    if (s.Eof()) continue;
    GravaLog(AutorLogDe(Sessao), QStringLiteral("Integridade Financeiro"),
             s.Fields(1)->AsString() + u' ' + s.Fields(0)->AsString());
    s.Close();
    ExecutaSql(QStringLiteral("update recpag inner join %1 on %1.numero=substring(recpag.documento,1,14)and "
                              "%1.empresa=recpag.empresa set recpag.cliente=%1.cliente where ")
                       .arg(p.tabela) +
                   p.filtro + QStringLiteral(" and %1.cliente<>recpag.cliente").arg(p.tabela),
               Sessao.Rede);
  }
}

double CotacaoDolar(const QDate& Data, double Valor) {
  if (TabelaComRegistro(QStringLiteral("dolar"))) return 0;
  const double taxa = PegaNumeroSql(QStringLiteral("select Valor from dolar where Data<=") +
                                    DataSql(Data.toString(QStringLiteral("dd/MM/yyyy"))) +
                                    QStringLiteral(" order by data desc limit 0,1"));
  return taxa > 0 ? Valor / taxa : 0;
}

void GaranteFormaTroca(TZConnection* Rede, bool CorrigeTipo) {
  const auto executa = [Rede](const QString& Sql) {
    TZQuery q(Rede);
    q.SQL.Add(Sql);
    q.ExecSQL();
  };
  TZQuery trava(Rede);
  trava.SQL.Add(QStringLiteral("select recno from configgeral limit 1 for update"));
  trava.Open();
  TZQuery troca(Rede);
  troca.SQL.Add(
      QStringLiteral("select recno,tipopagamento from formapag where descricao='TROCA' limit 0,1 for update"));
  troca.Open();
  if (troca.IsEmpty())
    executa(QStringLiteral("insert into formapag (Descricao, administracao, tarifa, dias, avistaouparcelado, "
                           "tipopagamento, ativo, usarvenda) value('TROCA',0,0,0,'P','OUTRAS','S','S')"));
  else if (CorrigeTipo && troca.FieldByName(QStringLiteral("tipopagamento"))->AsString().toUpper() != u"OUTRAS")
    executa(QStringLiteral(
        "update formapag set tipopagamento='OUTRAS', ativo='S', usarvenda='S' where descricao='TROCA'"));
}

qint64 ExcluiLancamentosComRateio(TZConnection* Rede, const QString& Onde, const ParametrosSql& Parametros) {
  // The origins among the entries, read locked as they stand now: an entry
  // apportioned at another workstation since the caller read it takes its
  // shares along too.
  QStringList grupos;
  {
    TZQuery q(Rede);
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select documentoauxiliar from recpag where (") + Onde +
                               QStringLiteral(") and tipolancamento='DISTRIBUIDOR' for update"),
                           Parametros);
    for (q.First(); !q.Eof(); q.Next()) {
      const QString grupo = q.Fields(0)->AsString();
      if (!grupo.trimmed().isEmpty() && !grupos.contains(grupo)) grupos << grupo;
    }
  }
  // A code held by another origin that stays is shared (the new instalments of
  // one distribution, the other side of a transfer, another company's service
  // order of the same number): its shares cannot be told apart and stay with
  // the entries that remain. That origin is read locked, so one apportioned at
  // another workstation meanwhile is seen.
  for (const QString& grupo : grupos) {
    ParametrosSql outros = Parametros;
    outros.append({QStringLiteral("grupo_rateio"), grupo});
    TZQuery q(Rede);
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select recno from recpag where documentoauxiliar=:grupo_rateio and "
                                          "tipolancamento='DISTRIBUIDOR' and ((") +
                               Onde + QStringLiteral(")) is not true limit 0,1 for update"),
                           outros);
    if (!q.IsEmpty()) continue;
    ExecutaSqlLancamento(
        QStringLiteral("delete from recpag where documentoauxiliar=:grupo and tipolancamento='DISTRIBUIDO'"),
        {{QStringLiteral("grupo"), grupo}}, Rede);
  }
  return ExecutaSqlLancamento(QStringLiteral("delete from recpag where ") + Onde, Parametros, Rede);
}

QString ComMarcaAgrupamentoSql() { return QStringLiteral("left(coalesce(anexado,''),1)=binary 'Z'"); }

bool TipoContaInvestimento(const QString& Tipo) { return Tipo.contains(u'I', Qt::CaseInsensitive); }

bool TipoContaSigilosa(const QString& Tipo) { return Tipo.contains(u'S', Qt::CaseInsensitive); }

QString SqlContaSemInvestimento() { return QStringLiteral("coalesce(tipo,'') not like '%I%'"); }

QString SqlContaNaoSigilosa() { return QStringLiteral("coalesce(tipo,'') not like '%S%'"); }
