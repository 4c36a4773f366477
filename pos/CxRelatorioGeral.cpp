#include "pos/CxRelatorioGeral.h"

#include <QMap>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/FechamentoCaixaMarcas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralFechaCaixaOperadorRegras.h"

namespace {

using sqltexto::q;

const QString Regua = QString(42, u'-');

QString milhar(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
QString simples(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// The label, then blanks up to the field's width less the value's length, then the value.
QString linhaValor(const QString& rotulo, int largura, double v) {
  const QString t = milhar(v);
  return rotulo + QString(std::max(0, largura - static_cast<int>(t.size())), u' ') + t;
}
// Text, blanks, value: the whole padded between them to w (no blanks when longer).
QString entre(const QString& a, const QString& b, int w) {
  return a + QString(std::max(0, w - static_cast<int>(a.size() + b.size())), u' ') + b;
}
QString pad(const QString& t, int w = 42) { return t.leftJustified(w, u' '); }

// The single value of a select (0 when null or nothing).
double soma(TZConnection* Rede, const QString& sql, const QString& coluna) {
  TZQuery z;
  if (!AbreConsulta(&z, Rede, sql) || z.IsEmpty()) return 0;
  return recibo::Num(z, coluna);
}

struct Avanco {
  const ProgressoRelatorio& p;
  void operator()() const {
    if (p.Avanca) p.Avanca();
  }
};

}  // namespace

QStringList TextoRelatorioGeral(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& f, bool DataHora,
                                const ProgressoRelatorio& Etapa) {
  if (Etapa.Maximo) Etapa.Maximo(16);
  const Avanco avanca{Etapa};
  // The change handed back ("( - ) Troco", under the form it left in) is money
  // of the sales given back: it comes off the gross and net values, the form's
  // line and the money received, and is no withdrawal.
  const QString troco = q(QStringLiteral("( - ) Troco"));
  const QString empresa = f.Empresa.isEmpty() ? QString() : QStringLiteral(" and empresa=") + q(f.Empresa);
  QString caixaOperador;
  if (!f.Caixa.isEmpty()) caixaOperador += QStringLiteral(" and numerocaixa=") + q(f.Caixa) + u' ';
  if (!f.Operador.isEmpty()) caixaOperador += QStringLiteral(" and operador=") + q(f.Operador) + u' ';
  QString filtroB;
  if (!f.Caixa.isEmpty()) filtroB += QStringLiteral(" and venda.maquina=") + q(f.Caixa) + u' ';
  if (!f.Operador.isEmpty()) filtroB += QStringLiteral(" and venda.operador=") + q(f.Operador) + u' ';
  if (!f.Empresa.isEmpty()) filtroB += QStringLiteral(" and venda.empresa=") + q(f.Empresa) + u' ';
  const QString inicio = DataSql(f.Inicio.left(10)), fim = DataSql(f.Fim.left(10));

  // To the minute, the movements' moment (their day alone would lose the first
  // day of a period starting after midnight, and count the hours of its days
  // outside it), the last minute whole; a bound of a bare date, its whole day
  // (its midnight would count none of it); every total of the movements reads
  // the same span.
  const QString periodoCaixa =
      DataHora
          ? PeriodoDoRelatorioSql(QStringLiteral("DataEmissao"), QStringLiteral("DataHoraEmissao"), f.Inicio, f.Fim)
          : QStringLiteral("DataEmissao>=") + inicio + QStringLiteral(" and DataEmissao<=") + fim;
  TZQuery mov;
  AbreConsulta(&mov, Sessao.Rede,
               QStringLiteral("select * from caixa where ") + periodoCaixa + empresa + caixaOperador);
  avanca();
  QString formas;
  {
    TZQuery fp;
    AbreConsulta(&fp, Sessao.Rede, QStringLiteral("select descricao from formapag order by descricao"));
    for (fp.First(); !fp.Eof(); fp.Next()) formas += u',' + recibo::Txt(fp, QStringLiteral("descricao")).toUpper();
  }
  avanca();
  // The sales' discounts, surcharges and cancellations of the same span: a
  // till sale carries the moment it was stored (emissao, the moment of its
  // movements), which decides even where the sale is filed under another day;
  // one without it is taken by its day.
  const QString juncao = QStringLiteral(
                             "from vendadet inner join venda on venda.empresa=vendadet.empresa and "
                             "venda.maquina=vendadet.maquina and venda.numero=vendadet.numero  where ") +
                         (DataHora ? PeriodoDoRelatorioSql(QStringLiteral("venda.data"), MomentoDaVendaSql(),
                                                           f.Inicio, f.Fim, true)
                                   : QStringLiteral("venda.data>=") + inicio + QStringLiteral(" and venda.data<=") + fim);
  // The sold lines' own discounts and surcharges: a removed line ("R"), one
  // given back in an exchange ("X") or one of a cancelled sale ("C", counted
  // with the cancellations) gave none. Of the sales and returns alone, as every
  // cash report takes them: the other documents the workstation typed that day
  // (a consigned sale or a rental, whose discount is kept per unit and day; a
  // purchase, a quotation, an order) gave no discount at the till.
  const QString sqlDescontos = QStringLiteral("select sum(vldesconto) as vldesconto,sum(vlacrescimo) as vlacrescimo ") +
                               juncao + QStringLiteral(" and ") + DocumentoDoCaixaSql() +
                               QStringLiteral(" and coalesce(vendadet.tipo,'') not in ('R','X','C')") + filtroB;
  TZQuery itens;
  AbreConsulta(&itens, Sessao.Rede, sqlDescontos);
  const double desconto = recibo::Num(itens, QStringLiteral("vldesconto"));
  const double acrescimo = recibo::Num(itens, QStringLiteral("vlacrescimo"));
  avanca();
  // The cancelled lines of the till's sales and returns: a consigned sale, a
  // rental, an order or a quotation cancelled at the same workstation is marked
  // "C" as well, and was never money of the till.
  const double cancelamentos = soma(Sessao.Rede,
                                    QStringLiteral("select sum(vendadet.total) as total ") + juncao +
                                        QStringLiteral(" and ") + DocumentoDoCaixaSql() + filtroB +
                                        QStringLiteral(" and vendadet.tipo=") + q(QStringLiteral("C")),
                                    QStringLiteral("total"));
  avanca();
  double recebimentos = 0, sangrias = 0, fundo = 0;
  for (mov.First(); !mov.Eof(); mov.Next()) {
    const QString vendedor = recibo::Txt(mov, QStringLiteral("vendedor")).toUpper();
    const QString forma = recibo::Txt(mov, QStringLiteral("FormaPagamento"));
    const double valor = recibo::Num(mov, QStringLiteral("valor"));
    const bool ehForma = !vendedor.isEmpty() && formas.contains(vendedor);
    if (ehForma && forma.left(5) == u"( + )") recebimentos += valor;
    if (ehForma && forma.left(5) == u"( - )" && forma != u"( - ) Troco") sangrias += valor;
    if (forma == u" CAIXA INICIAL" || (forma == u"( + ) CAIXA INICIAL" && !vendedor.isEmpty())) fundo += valor;
  }
  avanca();
  // A change voucher given holds no money of the till: no total counts it.
  const QString periodo = QStringLiteral("select sum(valor) as valor from caixa where ") + periodoCaixa + empresa +
                          caixaOperador + ForaDosValesTrocaDados() +
                          QStringLiteral(" and  substring(Documento,1,3)<>") + q(QStringLiteral("TR-")) +
                          QStringLiteral(" and  substring(Documento,1,2)<>") + q(QStringLiteral("CV")) +
                          QStringLiteral(" and  locate(") + q(QStringLiteral("( # )")) +
                          QStringLiteral(",formapagamento)=0 and ");
  const double liquido =
      soma(Sessao.Rede,
           periodo + QStringLiteral(" locate(") + q(QStringLiteral("( + )")) + QStringLiteral(",formapagamento)=0"),
           QStringLiteral("valor")) +
      recebimentos;
  avanca();
  const double bruto = soma(Sessao.Rede,
                            periodo + QStringLiteral("(locate(") + q(QStringLiteral("( - )")) +
                                QStringLiteral(",formapagamento)=0 or formapagamento=") + troco + u')',
                            QStringLiteral("valor"));
  avanca();
  TZQuery itens2;
  AbreConsulta(&itens2, Sessao.Rede, sqlDescontos);
  const double descontoItens = recibo::Num(itens2, QStringLiteral("vldesconto"));
  const double acrescimoItens = recibo::Num(itens2, QStringLiteral("vlacrescimo"));
  avanca();
  TZQuery canc;
  AbreConsulta(&canc, Sessao.Rede,
               // The removed lines' items in the product's units, as the closing
               // reports count the items sold: a box of 12 removed is 12 items.
               // Those of the till's sales (and of the sales cancelled since): a
               // line removed from a customer order is none of the till's.
               QStringLiteral("select sum(if(vendadet.qtderelacionada>0,vendadet.qtde*vendadet.qtderelacionada,"
                              "vendadet.qtde)) as qtde,sum(vendadet.total) as total ") +
                   juncao + QStringLiteral(" and ") + DocumentoDoCaixaSql() +
                   QStringLiteral(" and vendadet.tipo=") + q(QStringLiteral("R")) + filtroB);
  const double itensCancelados = recibo::Num(canc, QStringLiteral("qtde"));
  const double valorCancelados = recibo::Num(canc, QStringLiteral("total"));
  avanca();

  const QString branco = QStringLiteral("  ");
  const MomentoServidor emissao = AgoraServidor();
  QStringList m;
  m << QStringLiteral("Data: ") + emissao.DataTexto + QStringLiteral(" Hora: ") + emissao.HoraTexto << Regua
    << QStringLiteral("Data: ") + f.Inicio + QStringLiteral(" a ") + f.Fim << QStringLiteral("Terminal: ") + f.Caixa
    << QStringLiteral("Operador: ") + f.Operador << Regua << branco
    << QStringLiteral("             RELATORIO GERAL              ") << branco << Regua << branco << branco
    << linhaValor(QStringLiteral("Valor Bruto: "), 28, bruto)
    << linhaValor(QStringLiteral("Total Desconto: "), 25, desconto)
    << linhaValor(QStringLiteral("Total Acrescimo: "), 24, acrescimo)
    << linhaValor(QStringLiteral("Total Cancelamentos: "), 20, cancelamentos)
    << linhaValor(QStringLiteral("Total Recebimentos: "), 21, recebimentos)
    << linhaValor(QStringLiteral("Total Sangrias: "), 25, sangrias)
    << linhaValor(QStringLiteral("Total Fundo de Caixa: "), 19, fundo)
    << linhaValor(QStringLiteral("Valor Liquido: "), 26, liquido) << branco << branco << Regua << branco << branco
    << linhaValor(QStringLiteral("Total Desconto Itens: "), 20, descontoItens)
    << linhaValor(QStringLiteral("Total Acrescimo Itens: "), 19, acrescimoItens) << branco << branco << Regua << branco
    << branco << linhaValor(QStringLiteral("Total Itens Cancelados: "), 17, itensCancelados)
    << linhaValor(QStringLiteral("Valor Itens Cancelados: "), 17, valorCancelados) << branco << branco << Regua
    << branco << branco;
  // The money received for the sales, by form: the sales' own rows and the
  // change handed back, under the form it left in (a change voucher given is
  // none: the drawer kept the money).
  const QString recebido =
      QStringLiteral(" from (select if(FormaPagamento=") + troco +
      QStringLiteral(",Vendedor,FormaPagamento) as forma,valor from caixa where ") + periodoCaixa +
      QStringLiteral(" and  substring(Documento,1,3)<>") +
      q(QStringLiteral("TR-")) + QStringLiteral(" and  substring(Documento,1,2)<>") + q(QStringLiteral("CV")) +
      QStringLiteral(" and ((FormaPagamento<>") + q(QStringLiteral("( # ) Troca de Mercadoria")) +
      QStringLiteral(" and  substring(FormaPagamento,1,3)<>") + q(QStringLiteral("( +")) +
      QStringLiteral(" and  FormaPagamento<>") + q(QStringLiteral(" CAIXA INICIAL")) +
      QStringLiteral(" and  substring(FormaPagamento,1,3)<>") + q(QStringLiteral("( -")) +
      QStringLiteral(") or FormaPagamento=") + troco + u')' + empresa + caixaOperador + ForaDosValesTrocaDados() +
      QStringLiteral(") m");
  TZQuery porForma;
  AbreConsulta(&porForma, Sessao.Rede,
               QStringLiteral("select forma as formapagamento,sum(valor) as valor") + recebido +
                   QStringLiteral(" group by forma"));
  for (porForma.First(); !porForma.Eof(); porForma.Next())
    m << entre(recibo::Txt(porForma, QStringLiteral("formapagamento")),
               simples(recibo::Num(porForma, QStringLiteral("valor"))), 40);
  m << branco << Regua << branco
    << QStringLiteral("Valor Recebido:") + QString(20, u' ') +
           simples(soma(Sessao.Rede, QStringLiteral("select sum(valor) as valor") + recebido, QStringLiteral("valor")))
    << branco << branco << Regua << branco << branco;
  return m;
}

void MontaRelatorioGeral(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro, bool DataHora,
                         const ProgressoRelatorio& Etapa) {
  // Composed in a text of its own: nothing reads the lines back but their print.
  const QStringList memo = TextoRelatorioGeral(Sessao, Filtro, DataHora, Etapa);
  if (Etapa.Maximo) Etapa.Maximo(0);
  ImprimeMemo(&memo, QString(), QStringLiteral("C"), QStringLiteral("Fechamento de caixa"), CaixaPapel);
}

// ---- X reading ----------------------------------------------------------------

QStringList TextoLeituraX(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& f) {
  const QString inicio = DataSql(f.Inicio.left(10)), fim = DataSql(f.Fim.left(10));
  const auto filtro = [&](const char* marca) -> QString {
    QString s = QStringLiteral(" and data<=") + fim + QStringLiteral(" and nf<>") + q(QString());
    if (!f.Empresa.isEmpty()) s += QStringLiteral(" and empresa=") + q(f.Empresa);
    if (!f.Operador.isEmpty()) s += QStringLiteral(" and operador=") + q(f.Operador);
    if (!f.Caixa.isEmpty()) s += QStringLiteral(" and maquina=") + q(f.Caixa);
    return s + QStringLiteral(" and locate(tipo,") + q(QString::fromLatin1(marca));
  };
  // A cancelled document of venda is a sale cancelled when it was one of the
  // till's sales: a purchase (with its supplier's note number), a consigned
  // sale or a transfer with its note, cancelled at the workstation, is marked
  // "C" as well and was never sold.
  const QString vendaCancelada =
      QStringLiteral(" and (tipo<>'C' or ") + CanceladaDoCaixaSql(QStringLiteral("venda"), false) + u')';
  const auto geral = [&](const char* marca) -> QString {
    return QStringLiteral(
               "select sum(coalesce(total,0)) total from ((select coalesce(total,0) total from venda "
               "where data>=") +
           inicio + filtro(marca) + QStringLiteral(")>0") + vendaCancelada +
           QStringLiteral(" ) union all (select coalesce(total,0) total from os where data>=") + inicio +
           filtro(marca) + QStringLiteral(")>0 )) as geral");
  };
  const double bruta = soma(Sessao.Rede, geral("C01"), QStringLiteral("total"));
  const double cancelada = soma(Sessao.Rede,
                                QStringLiteral("select sum(coalesce(total,0)) total from venda where data>=") + inicio +
                                    filtro("C") + QStringLiteral(")>0") + vendaCancelada,
                                QStringLiteral("total"));
  const double liquida = soma(Sessao.Rede, geral("01"), QStringLiteral("total"));

  const auto opcional = [](const QString& antes, const QString& valor, const QString& depois = QString()) -> QString {
    return valor.isEmpty() ? QString() : antes + q(valor) + depois;
  };
  const QString quebra = QStringLiteral("\n\r");
  const auto icms = [&](const QString& d, const QString& c) -> QString {
    return QStringLiteral("(select ") + d + QStringLiteral(".icms,") + d + QStringLiteral(".ValorBcIcms,") + d +
           QStringLiteral(".ValorIcms from ") + d + u' ' + quebra + QStringLiteral(" inner join ") + c +
           QStringLiteral(" on ") + c + QStringLiteral(".empresa=") + d + QStringLiteral(".empresa and ") + c +
           QStringLiteral(".numero=") + d + QStringLiteral(".numero ") +
           opcional(QStringLiteral(" and ") + c + QStringLiteral(".operador="), f.Operador) +
           opcional(QStringLiteral(" and ") + c + QStringLiteral(".maquina="), f.Caixa) + QStringLiteral(" where ") +
           d + QStringLiteral(".data>=") + inicio + QStringLiteral(" and ") + c + QStringLiteral(".nf<>") +
           q(QString()) + QStringLiteral(" and ") + d + QStringLiteral(".data<=") + fim + QStringLiteral(" and ") + d +
           QStringLiteral(".icms>0 ") + quebra +
           opcional(QStringLiteral(" and ") + d + QStringLiteral(".empresa="), f.Empresa) + quebra +
           QStringLiteral(" and locate(") + d + QStringLiteral(".tipo,") + q(QStringLiteral("01")) +
           QStringLiteral(")>0 )");
  };
  TZQuery aliquotas;
  AbreConsulta(&aliquotas, Sessao.Rede,
               QStringLiteral("select icms,sum(coalesce(ValorBcIcms,0)) ValorBcIcms ,sum(coalesce(ValorIcms,0)) "
                              "ValorIcms from ") +
                   quebra + u'(' + icms(QStringLiteral("vendadet"), QStringLiteral("venda")) +
                   QStringLiteral(" union all ") + quebra + u' ' + icms(QStringLiteral("osdet"), QStringLiteral("os")) +
                   QStringLiteral(") as geral ") + quebra + QStringLiteral("group by icms order by icms"));
  TZQuery dinheiro;
  AbreConsulta(&dinheiro, Sessao.Rede,
               QStringLiteral("select if(formapagamento like ") + q(QStringLiteral("%CAIXA INICIAL%")) +
                   QStringLiteral(" or formapagamento like ") + q(QStringLiteral("( + )%")) + u',' +
                   q(QStringLiteral("ENTRADA")) + u',' + q(QStringLiteral("SAIDA")) +
                   QStringLiteral(") forma,Sum(coalesce(valor,0)) valor from caixa where dataemissao>=") + inicio +
                   QStringLiteral(" and dataemissao<=") + fim + QStringLiteral(" and ") +
                   opcional(QStringLiteral("empresa="), f.Empresa, QStringLiteral(" and ")) +
                   opcional(QStringLiteral("operador="), f.Operador, QStringLiteral(" and ")) +
                   opcional(QStringLiteral("numerocaixa="), f.Caixa, QStringLiteral(" and ")) +
                   QStringLiteral("(formapagamento like ") + q(QStringLiteral("%CAIXA INICIAL%")) +
                   QStringLiteral(" or  formapagamento like ") + q(QStringLiteral("( + )%")) +
                   QStringLiteral(" or  formapagamento like ") + q(QStringLiteral("( - )%")) +
                   QStringLiteral(") group by forma"));
  TZQuery meios;
  AbreConsulta(&meios, Sessao.Rede,
               QStringLiteral("select recpag.formapagamento,sum(coalesce(recpag.ValorOriginal,0)) valor from venda "
                              "inner join recpag on recpag.empresa=venda.empresa and ") +
                   CondicaoEntradasDaExpressao(QStringLiteral("recpag.documento"), QStringLiteral("venda.numero")) +
                   QStringLiteral(" and locate(lower(tipolancamento),") + q(QStringLiteral("normal,distribuior")) +
                   QStringLiteral(")>0 and locate(recpag.tipo,") + q(QStringLiteral("2,4")) +
                   QStringLiteral(")>0 where venda.data>=") + inicio + QStringLiteral(" and venda.data<=") + fim +
                   QStringLiteral(" and venda.nf<>") + q(QString()) + u' ' +
                   opcional(QStringLiteral("and venda.empresa="), f.Empresa) +
                   opcional(QStringLiteral(" and venda.operador="), f.Operador) +
                   opcional(QStringLiteral(" and venda.maquina="), f.Caixa) +
                   QStringLiteral(" group by formapagamento order by formapagamento"));

  const QString vazia43(43, u' ');
  const MomentoServidor emissao = AgoraServidor();
  QStringList m;
  m << Regua << QStringLiteral("          RELATORIO MOVIMENTO X           ") << Regua
    << pad(QStringLiteral("Emitido em ") + emissao.DataTexto + u' ' + emissao.HoraTexto) << Regua
    << pad(QStringLiteral("Data: ") + f.Inicio + QStringLiteral(" a ") + f.Fim)
    << pad(QStringLiteral("Terminal: ") + f.Caixa) << pad(QStringLiteral("Operador: ") + f.Operador)
    << pad(QStringLiteral("Filial: ") + f.Empresa) << Regua << QString(42, u' ')
    << QStringLiteral("Venda Bruta ") + simples(bruta).rightJustified(30, u' ')
    << QStringLiteral("Cancelamentos ") + simples(cancelada).rightJustified(28, u' ')
    << QStringLiteral("Venda liquida ") + simples(liquida).rightJustified(28, u' ') << QString(42, u' ')
    << QStringLiteral("-------------------ICMS-------------------")
    << QStringLiteral("Totalizador          Base R$    Imposto R$");
  if (aliquotas.IsEmpty()) m << QString(25, u' ') + QStringLiteral("0,00") + QString(10, u' ') + QStringLiteral("0,00");
  for (aliquotas.First(); !aliquotas.Eof(); aliquotas.Next())
    m << FormatFloat(QStringLiteral("00.00"), recibo::Num(aliquotas, QStringLiteral("icms"))).leftJustified(12, u' ') +
             simples(recibo::Num(aliquotas, QStringLiteral("ValorBcIcms"))).rightJustified(16, u' ') +
             simples(recibo::Num(aliquotas, QStringLiteral("ValorIcms"))).rightJustified(14, u' ');
  // The totals sum as currency, to the fourth decimal.
  const auto lista = [&m](TZQuery& z, const QString& coluna, const QString& vazio) {
    if (z.IsEmpty()) {
      m << vazio;
      return;
    }
    qint64 total = 0;
    for (z.First(); !z.Eof(); z.Next()) {
      const double v = recibo::Num(z, QStringLiteral("valor"));
      total += qRound64(v * 10000);
      m << entre(recibo::Txt(z, coluna), simples(v), 42);
    }
    if (total > 0)
      m << QStringLiteral("     -------------------------------------")
        << entre(QStringLiteral("Total"), simples(static_cast<double>(total) / 10000), 42);
  };
  m << vazia43 << QStringLiteral("-------Totalizadores Diversos Caixa-------")
    << QStringLiteral("Totalizador                       Total R$");
  lista(dinheiro, QStringLiteral("forma"), QString(39, u' ') + QStringLiteral("0,00"));
  if (emitirnfcefinalvenda) {
    QStringList nfce{QStringLiteral("---------------------NFCe-----------------")};
    for (const auto& [estado, texto] : {std::pair{"NFCEOFFLINE", "NFCe(OFF LINE)-"},
                                        std::pair{"Pendente Autorização", "NFCe(Pendente Autorização)-"}}) {
      TZQuery z;
      AbreNfceNaoAutorizadas(Sessao.Rede, z, f.Empresa, f.Caixa, QString::fromUtf8(estado));
      for (z.First(); !z.Eof(); z.Next())
        nfce << pad(QString::fromUtf8(texto) + recibo::Txt(z, QStringLiteral("numero")));
    }
    // The list goes in as one text ending with a line break: its lines, then an empty one.
    m << vazia43 << nfce << QString() << QString(43, u'-') << vazia43;
  }
  m << vazia43 << QStringLiteral("------------MEIOS DE PAGAMENTOS-----------");
  lista(meios, QStringLiteral("formapagamento"), QStringLiteral("---------") + QString(34, u' '));
  m << QString(42, u' ') << QString(42, u' ') << QString(42, u' ');
  return m;
}

void MontaLeituraX(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro) {
  const QStringList memo = TextoLeituraX(Sessao, Filtro);
  ImprimeMemo(&memo, QString(), QStringLiteral("C"), QStringLiteral("RELATORIO MOVIMENTO X"), CaixaPapel);
}
