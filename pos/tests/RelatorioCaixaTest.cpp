// The cash reports of a period on the scripted day of DiaCaixaTeste.h: the rows
// of the report tables, the golden display lists of the page reports and the
// golden text of the receipt-printer reports. With KV_GRAVA_GOLDEN set the
// golden files are written instead.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "app/GrLiberarSenha.h"
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralRelatorioDemonstrativoVenda.h"
#include "pos/CxGeralRelatorioDetalheRecebimentoRegras.h"
#include "pos/CxGeralRelatorioFechamentoCaixa.h"
#include "pos/CxGeralSaidaDinheiroCaixaRegras.h"
#include "pos/CxRelatorioCaixa.h"
#include "pos/CxRelatorioGeral.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralRelatorioCaixa.h"
#include "pos/gui/CxGeralRelatorioDetalheRecebimento.h"
#include "pos/tests/DiaCaixaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "pos/tests/RecibosTeste.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvEntradaReal.h"

namespace {

using kv::teste::RoteiroDialogos;
using kvtest::Partida;
using namespace kv::teste;

using kvtest::recibos::confereGolden;

// The value each label's first line of the general report ends in ("?" when no
// line holds the label).
QStringList valoresDoGeral(const QStringList& Geral, std::initializer_list<const char*> Rotulos) {
  QStringList valores;
  for (const char* rotulo : Rotulos) {
    const QStringList l = Geral.filter(QString::fromUtf8(rotulo));
    valores << (l.isEmpty() ? QStringLiteral("?") : l.first().split(u' ', Qt::SkipEmptyParts).last());
  }
  return valores;
}

class RelatorioCaixaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    dia_.ambiente();
    dia_.grava();
    DefineJanelaRelatorioFast(
        [this](TRLReport&, const kv::rel::Paginas& paginas) { listagens_ << paginas.Listagem(); });
  }
  void TearDown() override {
    DefineJanelaRelatorioFast({});
    emitirnfcefinalvenda = false;
  }
  // Every company, operator and till.
  static FiltroRelatorioCaixa filtroDeTodos() {
    FiltroRelatorioCaixa f = filtro();
    f.Empresa.clear();
    f.Operador.clear();
    f.Caixa.clear();
    return f;
  }
  static FiltroRelatorioCaixa filtro() {
    FiltroRelatorioCaixa f;
    f.Empresa = QStringLiteral("LOJA");
    f.Operador = QStringLiteral("ana");
    f.Caixa = QStringLiteral("a0");
    f.Inicio = QStringLiteral("14/12/2026 00:00");
    f.Fim = QStringLiteral("14/12/2026 23:59");
    f.SistemaAtivo = QStringLiteral("Frente de Caixa");
    f.DataSemPagamento = QStringLiteral("14/10/2026");
    return f;
  }
  // The texts of the first page listing's fields of those names, in the
  // listing's order.
  QStringList camposDaListagem(std::initializer_list<const char*> Campos) const {
    QStringList valores;
    for (const QString& l : listagens_.value(0).split(u'\n'))
      for (const char* c : Campos)
        if (l.contains(u' ' + QString::fromLatin1(c) + u' ')) valores << l.section(u'"', 1, 1);
    return valores;
  }
  QStringList tabela(const QString& colunas, const QString& condicao = QStringLiteral("1")) const {
    return p_.linhas(QStringLiteral("select ") + colunas + QStringLiteral(" from ") + KvDb->Tmp.Database() +
                     QStringLiteral(".tempfimdiaa0 where ") + condicao + QStringLiteral(" order by recno"));
  }

  Partida p_;
  kvtest::DiaCaixaTeste dia_{p_};
  QStringList listagens_;
};

TEST_F(RelatorioCaixaTest, MovimentosPorFormaEPorVendedor) {
  FiltroRelatorioCaixa f = filtro();
  const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  // The payments' work table is keyed, as a cluster that requires keys asks.
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from information_schema.statistics where table_schema=") +
                     EntreAspas(KvDb->Local.Database()) + QStringLiteral(" and table_name=") + EntreAspas(pagamentos) +
                     QStringLiteral(" and index_name='PRIMARY'")),
            QStringLiteral("1"));
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
  // The cancelled sale's "CV -" payment and the other till never count; money
  // put in or taken out, and the change handed back, adds to its own row and to
  // the form it moved in.
  EXPECT_EQ(tabela(QStringLiteral("tipo,forma,concat(cast(valor as double)),operador,maquina"),
                   QStringLiteral("tipo in ('C','E')")),
            (QStringList{"C| CAIXA INICIAL|100|ANA|a0", "C|DINHEIRO|220|ANA|a0", "C|( - ) Troco|-5|ANA|a0",
                         "C|CARTAO|80|ANA|a0",
                         "C|CREDIARIO|120|ANA|a0", "C|( # ) Troca de Mercadoria|20|ANA|a0",
                         "C|( + ) Reforço de troco|30|ANA|a0", "C|( - ) Pagamento entregador|-15|ANA|a0",
                         "C|( - ) SANGRIA COFRE|-40|ANA|a0", "E|José|245|ANA|a0", "E|Maria|105|ANA|a0"}));
}

// A period typed to the minute holds its whole last minute, as the till's
// closing of the same span counts it.
TEST_F(RelatorioCaixaTest, OUltimoMinutoDoPeriodoContaInteiro) {
  p_.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Documento,Cliente) values ('LOJA','a0','Ana','2026-12-14','2026-12-14 23:59:30','PIX',7,'','','Veltrane'),"
      "('LOJA','a0','Ana','2026-12-15','2026-12-15 00:00:00','PIX',1000,'','','Veltrane')");
  const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), filtro());
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
  EXPECT_EQ(tabela(QStringLiteral("concat(cast(valor as double))"), QStringLiteral("tipo='C' and forma='PIX'")),
            QStringList{"7"});
}

// The general report of a period starting after midnight keeps the movements
// of its first day made from that minute on, and its last minute whole.
TEST_F(RelatorioCaixaTest, RelatorioGeralDeUmPeriodoAHora) {
  p_.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Documento,Cliente) select 'LOJA','a0','ana','2026-12-16',m,'( + ) CAIXA INICIAL',v,'DINHEIRO','','' from "
      "(select '2026-12-16 07:59:59' m,1000 v union all select '2026-12-16 08:00:00',50 union all "
      "select '2026-12-16 18:30:59',7 union all select '2026-12-16 18:31:00',300) t");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("16/12/2026 08:00");
  f.Fim = QStringLiteral("16/12/2026 18:30");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  const QStringList fundo = geral.filter(QStringLiteral("Total Fundo de Caixa:"));
  ASSERT_EQ(fundo.size(), 1);
  EXPECT_EQ(fundo.first().split(u' ', Qt::SkipEmptyParts).last(), "57,00") << geral.join(u'\n').toStdString();
}

// The money of the sales in the general report is that of the period typed to
// the minute, as its receipts and opening fund are: a sale of the same day
// before or after it is none of its gross, net, form lines or money received.
TEST_F(RelatorioCaixaTest, RelatorioGeralSomaAsVendasDoPeriodoAHora) {
  p_.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Documento,Cliente) select 'LOJA','a0','ana','2026-12-16',m,'PIX',v,'José','VN-1','Maria' from "
      "(select '2026-12-16 07:59:59' m,200 v union all select '2026-12-16 08:00:00',30 union all "
      "select '2026-12-16 18:30:59',4 union all select '2026-12-16 18:31:00',400) t");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("16/12/2026 08:00");
  f.Fim = QStringLiteral("16/12/2026 18:30");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  QStringList valores;
  for (const char* rotulo : {"Valor Bruto:", "Valor Liquido:", "PIX", "Valor Recebido:"}) {
    const QStringList l = geral.filter(QString::fromUtf8(rotulo));
    valores << (l.size() == 1 ? l.first().split(u' ', Qt::SkipEmptyParts).last() : QStringLiteral("?"));
  }
  EXPECT_EQ(valores, (QStringList{"34,00", "34,00", "34,00", "34,00"})) << geral.join(u'\n').toStdString();
}

// The period's discount read from the sales counts each sale's own discount
// once, whatever its number of items, and a sale without items too: 10 on a
// sale of three items, 5 on one of none and 2 on an item give 17; a line given
// back in an exchange (X, 3 off) or removed (R, 4 off) adds nothing.
TEST_F(RelatorioCaixaTest, DescontoDoPeriodoContaODeCadaVendaUmaVez) {
  p_.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Documento,Cliente) values ('LOJA','a0','ana','2026-12-17','2026-12-17 10:00:00','PIX',98,'José',"
      "'VN-00000091/a0-F01','Maria')");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000091/a0','1','Maria','José','ANA','a0','2026-12-17','2026-12-17 10:00:00',10,50),"
      "('LOJA','VN-00000092/a0','1','Maria','José','ANA','a0','2026-12-17','2026-12-17 11:00:00',5,48)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,vldesconto,total) values "
      "('LOJA','VN-00000091/a0','1','a0','1','Um',1,20,2,18),('LOJA','VN-00000091/a0','1','a0','2','Dois',1,20,0,20),"
      "('LOJA','VN-00000091/a0','1','a0','3','Tres',1,22,0,22),('LOJA','VN-00000091/a0','X','a0','4','Quatro',1,"
      "20,3,17),('LOJA','VN-00000091/a0','R','a0','5','Cinco',1,20,4,16)");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("17/12/2026 00:00");
  f.Fim = QStringLiteral("17/12/2026 23:59");
  f.Vendas = true;
  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(tabela(QStringLiteral("concat(cast(vldesconto as double))"), QStringLiteral("tipo='D'")),
            QStringList{"17"});
}

// The period's discount read from the sales (the sales not listed) is that of
// the sales the report takes: of the till asked for, and chosen by their issue
// moment when the report says so. Till a0 from 08:00 to 12:00: VN-93 (09:00,
// 5,00 off and 2,00 on its line) is in; VN-94 of the same day at 15:00 (20,00)
// only by its day; VN-95 of till 12 (7,00) never, where every one of them was
// added (36,00, its line's 2,00 twice with the dispatch note's copy).
TEST_F(RelatorioCaixaTest, DescontoDoPeriodoDasVendasDoCaixaEDaEmissao) {
  p_.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Documento,Cliente) values ('LOJA','a0','ana','2026-12-17','2026-12-17 09:00:00','PIX',45,'José',"
      "'VN-00000093/a0-F01','Maria')");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000093/a0','1','Maria','José','ANA','a0','2026-12-17','2026-12-17 09:00:00',5,45),"
      "('LOJA','VN-00000094/a0','1','Maria','José','ANA','a0','2026-12-17','2026-12-17 15:00:00',20,80),"
      "('LOJA','VN-00000095/12','1','Maria','José','ANA','12','2026-12-17','2026-12-17 10:00:00',7,63)");
  // VN-93's line (2,00 off) and its copy on the sale's dispatch note, which
  // gives no discount of its own.
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,operador,data,emissao,placa,total) values ('LOJA',"
      "'EX-00000001/a0','E','Maria','ANA','2026-12-17','2026-12-17 09:30:00','VN-00000093/a0',45)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,vldesconto,total) values "
      "('LOJA','VN-00000093/a0','1','a0','1','Um',1,47,2,45),('LOJA','EX-00000001/a0','E','a0','1','Um',1,47,2,45)");
  const struct {
    bool emissao;
    QString desconto;
  } casos[] = {{true, "7"}, {false, "27"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.emissao ? "pela emissão" : "pelo dia");
    FiltroRelatorioCaixa f = filtro();
    f.Inicio = QStringLiteral("17/12/2026 08:00");
    f.Fim = QStringLiteral("17/12/2026 12:00");
    f.UsarEmissao = c.emissao;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    EXPECT_EQ(tabela(QStringLiteral("concat(cast(vldesconto as double))"), QStringLiteral("tipo='D'")),
              QStringList{c.desconto});
  }
}

// The discounts, surcharges and cancellations of the general report are those
// of the sales of the period typed to the minute, as its money is: a sale of
// the same day stored before or after it adds none of them. A line given back
// in an exchange (X), removed (R) or of a cancelled sale (C) adds no discount
// nor surcharge (the second removed line of VN-3 counts with the cancelled
// items: 2 of 14,00; the cancelled line of VN-2 with the cancellations).
TEST_F(RelatorioCaixaTest, RelatorioGeralDescontosECancelamentosDoPeriodoAHora) {
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa(
      "insert into venda (Empresa,maquina,Numero,Tipo,Data,emissao,operador) values "
      "('LOJA','a0','VN-1','1','2026-12-16','2026-12-16 07:59:59','ana'),"
      "('LOJA','a0','VN-2','1','2026-12-16','2026-12-16 08:00:00','ana'),"
      "('LOJA','a0','VN-3','1','2026-12-16','2026-12-16 18:30:59','ana'),"
      "('LOJA','a0','VN-4','1','2026-12-16','2026-12-16 18:31:00','ana')");
  p_.executa(
      "insert into vendadet (Empresa,maquina,Numero,codigo,qtde,total,vldesconto,vlacrescimo,tipo) select 'LOJA','a0',"
      "n,'1',q,t,d,a,k from (select 'VN-1' n,1 q,100 t,10 d,1 a,'B' k union all select 'VN-1',2,50,0,0,'C' union all "
      "select 'VN-1',3,70,0,0,'R' union all select 'VN-2',1,20,2,0.5,'B' union all select 'VN-2',1,5,1.5,0.25,'C' union "
      "all select 'VN-3',1,7,0,0,'R' union all select 'VN-4',1,300,30,3,'B' union all select 'VN-4',4,60,0,0,'R' union "
      "all select 'VN-2',1,9,3,1,'X' union all select 'VN-3',1,7,4,2,'R') x");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("16/12/2026 08:00");
  f.Fim = QStringLiteral("16/12/2026 18:30");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(valoresDoGeral(geral, {"Total Desconto:", "Total Acrescimo:", "Total Cancelamentos:",
                                   "Total Itens Cancelados:", "Valor Itens Cancelados:"}),
            (QStringList{"2,00", "0,50", "5,00", "2,00", "14,00"}))
      << geral.join(u'\n').toStdString();
}

// The general report's discounts and surcharges are those of the till's sales
// and returns: the other documents the same workstation typed that day give
// none (a consigned sale of 5 units at 2,00 off each, a rental of 2 units at
// 1,00 off each, a purchase, a quotation, an order), and a line removed from
// the customer order is no item cancelled at the till.
TEST_F(RelatorioCaixaTest, RelatorioGeralDescontosSoDasVendas) {
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa("insert into venda (Empresa,maquina,Numero,Tipo,Data,emissao,operador) select 'LOJA','a0',n,t,"
             "'2026-12-14','2026-12-14 10:00:00','ana' from (select 'VN-1' n,'1' t union all select 'DV-1','7' union "
             "all select 'VC-1','A' union all select 'LO-1','L' union all select 'CP-1','2' union all select 'OR-1','3' "
             "union all select 'PC-1','6') x");
  p_.executa("insert into vendadet (Empresa,maquina,Numero,codigo,qtde,precovenda,total,vldesconto,vlacrescimo,tipo) "
             "select 'LOJA','a0',n,'1',q,p,t,vd,va,k from (select 'VN-1' n,1 q,20 p,18.5 t,2 vd,0.5 va,'1' k union all "
             "select 'DV-1',1,10,9.75,0.5,0.25,'7' union all select 'VC-1',5,10,40,2,0,'A' union all select 'LO-1',2,10,"
             "18,1,0,'L' union all select 'CP-1',1,50,43,7,0,'2' union all select 'OR-1',1,30,27,4,1,'3' union all "
             "select 'PC-1',1,30,28,3,1,'6' union all select 'PC-1',4,5,20,0,0,'R' union all select 'VN-1',1,3,3,0,0,"
             "'R') x");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), filtro());
  EXPECT_EQ(valoresDoGeral(geral, {"Total Desconto:", "Total Acrescimo:", "Total Desconto Itens:",
                                   "Total Acrescimo Itens:", "Total Itens Cancelados:", "Valor Itens Cancelados:"}),
            (QStringList{"2,50", "0,75", "2,50", "0,75", "1,00", "3,00"}))
      << geral.join(u'\n').toStdString();
}

// The general report's cancellations are those of the till's sales and
// returns: cancelling a consigned sale, a rental, a customer order or a
// quotation or a purchase typed at the same workstation marks its header and
// lines "C" as a cancelled sale's (its old number kept in placa), and none of
// them was money of the till. Only VN-9 (30,00), DV-3 (5,00) and the service
// and production orders the till sold under their own numbers (80,00, 2,00)
// count.
TEST_F(RelatorioCaixaTest, RelatorioGeralCancelamentosSoDasVendasDoCaixa) {
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa("insert into venda (Empresa,maquina,Numero,Tipo,Placa,Data,emissao,operador) select 'LOJA','a0',n,'C',p,"
             "'2026-12-14','2026-12-14 10:00:00','ana' from (select 'CV-1' n,'VN-9' p union all select 'CV-2','VC-1' "
             "union all select 'CV-3','LO-1' union all select 'CV-4','PD-1' union all select 'CV-5','OR-1' union all "
             "select 'CV-6','DV-3' union all select 'CV-7','OS-1' union all select 'CV-8','OP-1' union all "
             "select 'CV-9','CP-1') x");
  p_.executa("insert into vendadet (Empresa,maquina,Numero,codigo,qtde,total,vldesconto,vlacrescimo,tipo) select 'LOJA',"
             "'a0',n,'1',1,t,1,1,'C' from (select 'CV-1' n,30 t union all select 'CV-2',40 union all select 'CV-3',50 "
             "union all select 'CV-4',60 union all select 'CV-5',70 union all select 'CV-6',5 union all select "
             "'CV-7',80 union all select 'CV-8',2 union all select 'CV-9',90) x");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), filtro());
  EXPECT_EQ(valoresDoGeral(geral, {"Total Cancelamentos:", "Total Desconto:", "Total Itens Cancelados:"}),
            (QStringList{"117,00", "0,00", "0,00"}))
      << geral.join(u'\n').toStdString();
}

// The X reading's gross sales and cancellations are of the till's sales with a
// note: a purchase cancelled at the workstation (with its supplier's note
// number) or a consigned sale with its note is marked "C" as well and was
// never sold. The sale of 100,00 and the cancelled VN-9 of 30,00 count.
TEST_F(RelatorioCaixaTest, LeituraXCanceladasSoDasVendasDoCaixa) {
  p_.executa("delete from venda");
  p_.executa("insert into venda (Empresa,maquina,Numero,Tipo,Placa,nf,Data,operador,total) select 'LOJA','a0',n,t,p,"
             "'000123','2026-12-14','ana',v from (select 'VN-1' n,'1' t,'' p,100 v union all select 'CV-1','C',"
             "'VN-9',30 union all select 'CV-2','C','CP-1',500 union all select 'CV-3','C','VC-1',70) x");
  const QStringList x = TextoLeituraX(SessaoCaixaDoPrograma(), filtro());
  for (const auto& [rotulo, valor] : {std::pair{"Venda Bruta ", "130,00"}, {"Cancelamentos ", "30,00"},
                                      {"Venda liquida ", "100,00"}}) {
    const QStringList l = x.filter(QRegularExpression(u'^' + QString::fromLatin1(rotulo)));
    ASSERT_EQ(l.size(), 1) << rotulo;
    EXPECT_EQ(l[0].mid(QString::fromLatin1(rotulo).size()).trimmed(), QString::fromLatin1(valor)) << rotulo;
  }
}

// The general report's discounts and cancellations go by the sale's moment
// even where the sale is filed under another day, as its money does: the sale
// of 00:30 of a till still on the 13th is in the 14th's morning, the one of
// 23:50 of the 13th filed under the 14th is not; a sale without a moment goes
// by its day (the 13th's out, the 14th's in).
TEST_F(RelatorioCaixaTest, RelatorioGeralDescontosPeloMomentoMesmoDeOutroDia) {
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa(
      "insert into venda (Empresa,maquina,Numero,Tipo,Data,emissao,operador) values "
      "('LOJA','a0','VN-1','1','2026-12-13','2026-12-14 00:30:00','ana'),"
      "('LOJA','a0','VN-2','1','2026-12-14','2026-12-13 23:50:00','ana'),"
      "('LOJA','a0','VN-3','1','2026-12-13',null,'ana'),('LOJA','a0','VN-4','1','2026-12-14',null,'ana')");
  p_.executa(
      "insert into vendadet (Empresa,maquina,Numero,codigo,qtde,total,vldesconto,vlacrescimo,tipo) values "
      "('LOJA','a0','VN-1','1',1,100,10,0,'B'),('LOJA','a0','VN-1','1',1,30,0,0,'C'),"
      "('LOJA','a0','VN-2','1',1,100,20,0,'B'),('LOJA','a0','VN-2','1',1,40,0,0,'C'),"
      "('LOJA','a0','VN-3','1',1,100,40,0,'B'),('LOJA','a0','VN-4','1',1,100,1,0,'B')");
  FiltroRelatorioCaixa f = filtro();
  f.Fim = QStringLiteral("14/12/2026 12:00");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(valoresDoGeral(geral, {"Total Desconto:", "Total Cancelamentos:"}), (QStringList{"11,00", "30,00"}))
      << geral.join(u'\n').toStdString();
}

// The general report's cancelled items are counted in the product's units, as
// the closing reports count the items sold: a removed box of 12 and two removed
// units are 14 items, where the box counted as 1 (3,00).
TEST_F(RelatorioCaixaTest, RelatorioGeralItensCanceladosNasUnidadesDoProduto) {
  p_.executa("delete from venda");
  p_.executa("delete from vendadet");
  p_.executa(
      "insert into venda (Empresa,maquina,Numero,Tipo,Data,emissao,operador) values "
      "('LOJA','a0','VN-1','1','2026-12-16','2026-12-16 09:00:00','ana')");
  p_.executa(
      "insert into vendadet (Empresa,maquina,Numero,codigo,unidade,qtde,qtderelacionada,total,tipo) values "
      "('LOJA','a0','VN-1','77','CX',1,12,120,'R'),('LOJA','a0','VN-1','1','UN',2,0,20,'R'),"
      "('LOJA','a0','VN-1','77','CX',3,12,360,'B')");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("16/12/2026 08:00");
  f.Fim = QStringLiteral("16/12/2026 18:30");
  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(valoresDoGeral(geral, {"Total Itens Cancelados:", "Valor Itens Cancelados:"}),
            (QStringList{"14,00", "140,00"}))
      << geral.join(u'\n').toStdString();
}

TEST_F(RelatorioCaixaTest, FechamentoPeloModeloComVendasItensPagamentosENfce) {
  emitirnfcefinalvenda = true;
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Produtos = f.Os = f.MostrePagamento = true;
  int passos = 0;
  ProgressoRelatorio progresso;
  progresso.Avanca = [&passos] { ++passos; };
  bool minimizou = false;
  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f, progresso, [&minimizou] { minimizou = true; });
  EXPECT_TRUE(minimizou);
  EXPECT_GT(passos, 20);
  ASSERT_EQ(listagens_.size(), 1);
  confereGolden(QStringLiteral("caixa_fechamento"), listagens_.first());
  // Listed documents (paid first) and the NFC-e lines of their own kind.
  EXPECT_EQ(tabela(QStringLiteral("numero,vendedor,mesa,concat(cast(total as double))"), QStringLiteral("tipo='G'")),
            (QStringList{"DV-00000001/a0|Maria|0|20", "VN-00000001/a0|José|0|50", "VN-00000002/a0|Maria|0|80",
                         "VN-00000003/a0|José|0|120", "VN-00000004/a0|Maria|0|45", "OS-00000001/a0|José|0|70",
                         "|Total com Pag|0|385"}));
  EXPECT_EQ(tabela(QStringLiteral("forma"), QStringLiteral("tipo='N'")),
            (QStringList{"NFCe(2) OFF LINE - VN-00000002/a0", "NFCe(2) Pendente Autorização - VN-00000001/a0"}));
  // The payments table is dropped at the end.
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() and table_name like 'tmp%g%'")),
            QStringLiteral("0"));
}

// The NFC-e left offline or pending are listed by the movement's note: a note
// left pending before the one the authority authorised, or before one issued
// offline, is not the movement's, and a movement with two notes still pending
// is listed once. The sales were listed as not authorised, or twice.
TEST_F(RelatorioCaixaTest, NfceNaoAutorizadasPelaNotaDoMovimento) {
  p_.executa("insert into venda (empresa,numero,tipo,maquina) values ('LOJA','VN-00000025/a0','1','a0'),"
             "('LOJA','VN-00000026/a0','1','a0'),('LOJA','VN-00000027/a0','1','a0')");
  p_.executa("insert into danfe (empresa,maquina,numero,ambiente,autorizacao,tiponfcnfe) values "
             "('LOJA','a0','VN-00000025/a0','2','Pendente Autorização','NFC'),"
             "('LOJA','a0','VN-00000025/a0','2','Autorizado','NFC'),"
             "('LOJA','a0','VN-00000026/a0','2','Pendente Autorização','NFC'),"
             "('LOJA','a0','VN-00000026/a0','2','NFCEOFFLINE','NFC'),"
             "('LOJA','a0','VN-00000027/a0','2','Pendente Autorização','NFC'),"
             "('LOJA','a0','VN-00000027/a0','2','Pendente Autorização','NFC'),"
             // An NF-e of the sale is another kind of note.
             "('LOJA','a0','VN-00000001/a0','2','Autorizado','NFE')");
  const struct {
    const char* estado;
    QStringList numeros;
  } casos[] = {{"NFCEOFFLINE", {"VN-00000002/a0", "VN-00000026/a0"}},
               {"Pendente Autorização", {"VN-00000001/a0", "VN-00000027/a0"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    TZQuery z;
    AbreNfceNaoAutorizadas(p_.rede(), z, QStringLiteral("LOJA"), QStringLiteral("a0"), QString::fromUtf8(c.estado));
    QStringList numeros;
    for (z.First(); !z.Eof(); z.Next()) numeros << z.FieldByName(QStringLiteral("numero"))->AsString();
    EXPECT_EQ(numeros, c.numeros);
  }
}

TEST_F(RelatorioCaixaTest, SemPagamentoResumoETodosOsFiltrosVazios) {
  // Documents of the period without any payment row (the return, the other
  // till's cash sale, and sale 4 here) go to the unpaid list; a receivable of
  // another document whose number begins with sale 4's pays nothing of sale 4.
  p_.executa("delete from recpag where documento like 'VN-00000004/a0%'");
  for (const bool vizinho : {false, true}) {
    SCOPED_TRACE(vizinho);
    if (vizinho)
      p_.executa("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,datavencimento,"
                 "datadocumento,tipo,tipolancamento) values ('LOJA','VN-00000004/a01-F01','Maria','DINHEIRO',45,"
                 "'2026-01-05','2026-01-05','2','NORMAL')");
    listagens_.clear();
    FiltroRelatorioCaixa f = filtro();
    f.Empresa.clear();
    f.Operador.clear();
    f.Caixa.clear();
    f.Vendas = f.SemPagamento = f.MostrePagamento = true;
    f.Detalhado = false;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    ASSERT_EQ(listagens_.size(), 1);
    EXPECT_EQ(tabela(QStringLiteral("numero,vendedor,mesa,concat(cast(total as double)),operador,maquina"),
                     QStringLiteral("tipo='G'")),
              (QStringList{"DV-00000001/a0|Maria|1|20|Todos|TD", "VN-00000001/a0|José|0|50|Todos|TD",
                           "VN-00000001/a1|Maria|1|40|Todos|TD", "VN-00000002/a0|Maria|0|80|Todos|TD",
                           "VN-00000003/a0|José|0|120|Todos|TD", "VN-00000004/a0|Maria|1|45|Todos|TD",
                           "|Total com Pag|0|250||", "|Total sem Pag|1|105||"}));
    if (!vizinho) confereGolden(QStringLiteral("caixa_fechamento_sem_pagamento"), listagens_.first());
  }
}

// The closing report's items sold and given back are the same whether or not
// "Mostre os Produtos e Serviços" lists them, in the product's units: unlisted,
// the return of a cake and a box of 12 gave back 0 items, listed 13.
TEST_F(RelatorioCaixaTest, FechamentoItensDevolvidosSemListarOsItens) {
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,qtderelacionada,precovenda,"
      "total,data) values ('LOJA','DV-00000001/a0','7','a0','77','Caixa','CX',1,12,120,120,'2026-12-14')");
  const auto resumo = [this](bool Produtos) {
    listagens_.clear();
    FiltroRelatorioCaixa f = filtro();
    f.Vendas = true;
    f.Produtos = Produtos;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    return camposDaListagem({"ItensVendidos", "ItensDevolvidos"});
  };
  const QStringList listados = resumo(true);
  EXPECT_EQ(listados.value(1), QStringLiteral("13"));
  EXPECT_EQ(resumo(false), listados);
}

// Sales chosen by their issue moment: a return stored without one (as the
// till's exchange writes it) is taken by its day, so the goods given back and
// its discount count as they do by the sales' day (the scripted day's 1 and
// these 2), where the return was left out.
TEST_F(RelatorioCaixaTest, DevolucaoSemEmissaoNoPeriodoDeEmissao) {
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','DV-00000002/a0','7','CONSUMIDOR','Maria','ANA','a0','2026-12-14',null,1,24)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,precovenda,total,data) values "
      "('LOJA','DV-00000002/a0','7','a0','00001','Pão francês','UN',2,12,24,'2026-12-14')");
  QStringList descontos;
  for (const bool emissao : {false, true}) {
    SCOPED_TRACE(emissao ? "pela emissão" : "pelo dia");
    listagens_.clear();
    FiltroRelatorioCaixa f = filtro();
    f.Vendas = true;
    f.UsarEmissao = emissao;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    EXPECT_EQ(camposDaListagem({"ItensDevolvidos"}), QStringList{"3"});
    // Its discount is in the period's discounts too, as read by either choice.
    descontos << tabela(QStringLiteral("concat(cast(vldesconto as double))"), QStringLiteral("tipo='D'"));
  }
  ASSERT_EQ(descontos.size(), 2);
  EXPECT_EQ(descontos.first(), descontos.last());
}

// A period of bare dates takes the sales by their day whichever way the
// report is asked to choose them: by their issue moment, the discount total
// holds the same sales the list holds (the scripted day's, and a return stored
// without a moment whose till row is of 15:00), as it does by their day.
TEST_F(RelatorioCaixaTest, PeriodoDeDiasInteirosDescontosComoNaListaPelaEmissao) {
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','DV-00000002/a0','7','CONSUMIDOR','Maria','ANA','a0','2026-12-14',null,1,24)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,precovenda,total,vldesconto,"
      "data) values ('LOJA','DV-00000002/a0','7','a0','00001','Pão francês','UN',2,12,24,0.5,'2026-12-14')");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento) values ('a0','2026-12-14','2026-12-14 15:00:00','LOJA','Veltrane','DV-00000002/a0',24,'ana',"
      "'( # ) Troca de Mercadoria')");
  QStringList descontos, listados;
  for (const bool emissao : {false, true}) {
    SCOPED_TRACE(emissao ? "pela emissão" : "pelo dia");
    listagens_.clear();
    FiltroRelatorioCaixa f = filtro();
    f.Inicio = QStringLiteral("14/12/2026");
    f.Fim = QStringLiteral("14/12/2026");
    f.Vendas = true;
    f.UsarEmissao = emissao;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    listados << camposDaListagem({"ItensDevolvidos", "ItensVendidos"}).join(u' ');
    descontos << tabela(QStringLiteral("concat(cast(vldesconto as double))"), QStringLiteral("tipo='D'"));
  }
  ASSERT_EQ(descontos.size(), 2);
  EXPECT_EQ(listados.first(), listados.last());
  EXPECT_EQ(descontos.first(), descontos.last());
  EXPECT_NE(descontos.first(), QStringLiteral("0"));
}

// A period of bare dates is of whole days in the general report, whether it
// reads the moments or not: the movements of the scripted day count as its
// sales' discounts do, where the moments read from midnight to midnight and
// counted none of them.
TEST_F(RelatorioCaixaTest, RelatorioGeralDeDiasInteirosComoPeloDia) {
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("14/12/2026");
  f.Fim = QStringLiteral("14/12/2026");
  const QStringList pelaHora = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f, true);
  const QStringList peloDia = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f, false);
  EXPECT_EQ(pelaHora, peloDia);
  EXPECT_NE(valoresDoGeral(peloDia, {"Valor Bruto:"}), QStringList{"0,00"}) << peloDia.join(u'\n').toStdString();
}

// The cash report of a period of bare dates holds the movements of its whole
// days, as its sales: the scripted day's forms and sellers are those of the day
// typed from 00:00 to 23:59, where its midnight held none of them.
TEST_F(RelatorioCaixaTest, RelatorioCaixaDeDiasInteirosComOsMovimentosDoDia) {
  QList<QStringList> linhas;
  for (const char* dia : {"14/12/2026", "14/12/2026 00:00"}) {
    SCOPED_TRACE(dia);
    FiltroRelatorioCaixa f = filtro();
    f.Inicio = QString::fromLatin1(dia);
    f.Fim = QString::fromLatin1(dia).left(10) + (f.Inicio.size() > 10 ? QStringLiteral(" 23:59") : QString());
    ExecutaSqlLocal(QStringLiteral("drop table ") + ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f));
    linhas << tabela(QStringLiteral("concat(tipo,' ',forma,' ',cast(valor as double))"),
                     QStringLiteral("tipo in ('C','E')"));
  }
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_FALSE(linhas.last().isEmpty());
  EXPECT_EQ(linhas.first(), linhas.last());
}

// A return of an exchange, stored without a moment, goes by the moment of its
// own till row in a period typed to the minute: from 08:00 to 12:00 the one of
// 10:00 counts its goods and discounts, the one of 15:00 none, in the old
// closing model, the cash report by issue moment and the general report alike,
// where both counted by their day.
TEST_F(RelatorioCaixaTest, DevolucaoSemEmissaoPeloMomentoDoSeuCaixa) {
  for (const char* t : {"caixa", "venda", "vendadet", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','DV-00000001/a0','7','Maria','Bia','ANA','a0','2026-12-14',null,1,24),"
      "('LOJA','DV-00000002/a0','7','Maria','Bia','ANA','a0','2026-12-14',null,2,10)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,precovenda,total,vldesconto,"
      "data) values ('LOJA','DV-00000001/a0','7','a0','00001','Pão francês','UN',2,12,24,0.5,'2026-12-14'),"
      "('LOJA','DV-00000002/a0','7','a0','00001','Pão francês','UN',3,4,12,0.25,'2026-12-14')");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento) values ('a0','2026-12-14','2026-12-14 15:00:00','LOJA','Veltrane','DV-00000001/a0',24,'ana',"
      "'( # ) Troca de Mercadoria'),('a0','2026-12-14','2026-12-14 10:00:00','LOJA','Veltrane','DV-00000002/a0',10,"
      "'ana','( # ) Troca de Mercadoria')");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("14/12/2026 08:00");
  f.Fim = QStringLiteral("14/12/2026 12:00");
  f.Vendas = true;
  f.UsarEmissao = true;

  const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_DOUBLE_EQ(t.ItensDevolvidos, 3);
  EXPECT_DOUBLE_EQ(t.Descontos, 2.25);

  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(camposDaListagem({"ItensDevolvidos"}), QStringList{"3"});
  EXPECT_EQ(tabela(QStringLiteral("concat(cast(vldesconto as double))"), QStringLiteral("tipo='D'")),
            QStringList{"2.25"});

  const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(valoresDoGeral(geral, {"Total Desconto:"}), QStringList{"0,25"}) << geral.join(u'\n').toStdString();
}

// Returns are numbered per company: another company's till row under the same
// number (of 10:00) gives this company's return no moment; its own (of 15:00)
// leaves it out of the morning, its goods and discounts with it.
TEST_F(RelatorioCaixaTest, DevolucaoPeloMomentoDoCaixaDaSuaEmpresa) {
  for (const char* t : {"caixa", "venda", "vendadet", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','DV-00000001/a0','7','Maria','Bia','ANA','a0','2026-12-14',null,1,24)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,precovenda,total,vldesconto,"
      "data) values ('LOJA','DV-00000001/a0','7','a0','00001','Pão francês','UN',2,12,24,0.5,'2026-12-14')");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento) values ('a0','2026-12-14','2026-12-14 15:00:00','LOJA','Veltrane','DV-00000001/a0',24,'ana',"
      "'( # ) Troca de Mercadoria'),('a0','2026-12-14','2026-12-14 10:00:00','FILIAL','Veltrane','DV-00000001/a0',"
      "10,'ana','( # ) Troca de Mercadoria')");
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("14/12/2026 08:00");
  f.Fim = QStringLiteral("14/12/2026 12:00");
  f.Vendas = true;
  f.UsarEmissao = true;
  for (const bool todas : {false, true}) {
    SCOPED_TRACE(todas ? "todas as empresas" : "a empresa");
    f.Empresa = todas ? QString() : QStringLiteral("LOJA");
    const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
    EXPECT_DOUBLE_EQ(t.ItensDevolvidos, 0);
    EXPECT_DOUBLE_EQ(t.Descontos, 0);
    const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), f);
    EXPECT_EQ(valoresDoGeral(geral, {"Total Desconto:"}), QStringList{"0,00"}) << geral.join(u'\n').toStdString();
  }
}

// Documents are numbered per company: another company's unpaid sale (of before
// the period) of the same number as a paid one gets a line of its own, and the
// paid one stays paid.
// The day's till through every cash report of a period, as read for a filter:
// the cash report's rows and discount total, the general report's values, the
// old closing model's totals and the sales statement's totals.
QStringList TodosOsRelatoriosDoDia(const FiltroRelatorioCaixa& f,
                                   const std::function<QStringList(const QString&)>& Tabela) {
  QStringList r;
  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  r << Tabela(QStringLiteral("concat_ws(' ',tipo,forma,cast(valor as double),numero,cast(vldesconto as double))"));
  for (const QString& l : TextoRelatorioGeral(SessaoCaixaDoPrograma(), f))
    if (!l.startsWith(QLatin1String("Data:"))) r << l;
  const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  r << QStringLiteral("fechamento %1 %2 %3 %4 %5 %6 %7 %8 %9")
           .arg(t.EmCaixa)
           .arg(t.Troca)
           .arg(t.Entradas)
           .arg(t.Saidas)
           .arg(t.Vendas)
           .arg(t.Descontos)
           .arg(t.Servicos)
           .arg(t.ItensVendidos)
           .arg(t.ItensDevolvidos);
  ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
  r << Tabela(QStringLiteral("totalizador"));
  return r;
}

// One day's till (sales, a return of an exchange stored as the till stores it,
// a cancellation, a payment of the terms window filed under its document's
// date, a service order, money put in and taken out, change) reads the same in
// every cash report whether the day is typed as a bare date or from 00:00 to
// 23:59, the sales chosen by their issue moment or by their day.
TEST_F(RelatorioCaixaTest, UmDiaDeCaixaIgualEmDiasInteirosEDeMeiaNoiteAMeiaNoite) {
  p_.executa("update venda set emissao=null where numero='DV-00000001/a0'");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14','2026-12-14 10:40:00','LOJA',"
      "'Maria','VN-00000026/a0-F01',12,'ANA','DINHEIRO','VN-00000026/a0','Maria',0)");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000026/a0','1','Maria','Maria','ANA','a0','2026-12-14','2026-12-14 10:40:00',3,12)");
  const auto tabela = [this](const QString& c) { return this->tabela(c); };
  for (const bool emissao : {false, true}) {
    SCOPED_TRACE(emissao ? "pela emissão" : "pelo dia");
    FiltroRelatorioCaixa f = filtro();
    f.Vendas = f.Produtos = true;
    f.UsarEmissao = emissao;
    const QStringList aHora = TodosOsRelatoriosDoDia(f, tabela);
    f.Inicio = f.Fim = QStringLiteral("14/12/2026");
    const QStringList peloDia = TodosOsRelatoriosDoDia(f, tabela);
    EXPECT_EQ(aHora, peloDia);
    // The discounts of the sales (10,00 of VN-3's line, its 10,00 and VN-6's
    // 3,00), the return's goods and the movements of the day are all there.
    EXPECT_TRUE(aHora.contains(QStringLiteral("D 23"))) << aHora.join(u'\n').toStdString();
    EXPECT_TRUE(aHora.contains(QStringLiteral("C ( # ) Troca de Mercadoria 20")));
    EXPECT_EQ(valoresDoGeral(aHora, {"Valor Bruto:"}), QStringList{"487,00"});
    EXPECT_TRUE(aHora.contains(QStringLiteral("fechamento 432 20 130 -60 307 23 0 16 1")));
  }
}

TEST_F(RelatorioCaixaTest, SemPagamentoDeOutraEmpresaDeMesmoNumero) {
  p_.executa("insert into venda (Empresa,Numero,maquina,Tipo,Cliente,Data,DescontoTotal,Total,Vendedor,Operador) "
             "values ('FILIAL','VN-00000003/a0','a0','1','Bia','2026-11-20',0,60,'Zé','ANA')");
  FiltroRelatorioCaixa f = filtroDeTodos();
  f.Vendas = f.SemPagamento = true;
  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(tabela(QStringLiteral("empresa,vendedor,mesa,concat(cast(total as double))"),
                   QStringLiteral("tipo='G' and (numero='VN-00000003/a0' or vendedor like 'Total%')")),
            (QStringList{"LOJA|José|0|120", "|Total com Pag|0|295", "FILIAL|Zé|1|60", "|Total sem Pag|1|120"}));
}

// The payments summed per document and form keep each company's document apart.
TEST_F(RelatorioCaixaTest, PagamentosResumidosPorEmpresaDoDocumento) {
  p_.executa("insert into venda (Empresa,Numero,maquina,Tipo,Cliente,Data,DescontoTotal,Total,Vendedor,Operador) "
             "values ('FILIAL','VN-00000001/a0','a0','1','Bia','2026-12-14',0,30,'Zé','ANA')");
  p_.executa("insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,datapagamento,"
             "valorprevisto,valororiginal,valorreal,tipo,tipolancamento,cliente,maquina) values ('FILIAL',"
             "'VN-00000001/a0-01','DINHEIRO','2026-12-14','2026-12-14','2026-12-14',30,30,30,'4','Normal','Bia','a0')");
  FiltroRelatorioCaixa f = filtroDeTodos();
  f.Vendas = f.MostrePagamento = true;
  f.Detalhado = false;
  const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  const QStringList linhas = p_.linhas(
      QStringLiteral("select concat_ws('|',empresa,formapagamento,cast(valorprevisto as double)) from ") +
      KvDb->Local.Database() + u'.' + pagamentos + QStringLiteral(" where documento='VN-00000001/a0' order by recno"));
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
  EXPECT_EQ(linhas, (QStringList{"LOJA|DINHEIRO|50", "FILIAL|DINHEIRO|30"}));
}

// With the dialog's boxes as they open (no sales, no items listed) the summary
// still counts the operator's sales.
TEST_F(RelatorioCaixaTest, ResumoContaAsVendasMesmoSemListaLas) {
  const auto resumo = [this] {
    QStringList r;
    const QStringList linhas = listagens_.value(0).split(u'\n');
    for (const char* campo : {"Vendas", "QtdeVendas", "ItensVendidos"})
      for (const QString& l : linhas)
        if (l.contains(QStringLiteral(" texto %1 ").arg(QLatin1String(campo)))) r << l.section(u'"', 1, 1);
    return r;
  };
  const QStringList esperado{"295,00", "4", "16"};
  for (const auto& [vendas, produtos] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    listagens_.clear();
    FiltroRelatorioCaixa f = filtro();
    f.Vendas = vendas;
    f.Produtos = produtos;
    f.Os = true;
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    ASSERT_EQ(listagens_.size(), 1);
    EXPECT_EQ(resumo(), esperado) << vendas << produtos;
    // Unlisted sales are no rows of the listing.
    if (!vendas) EXPECT_TRUE(tabela(QStringLiteral("numero"), QStringLiteral("tipo in ('G','I')")).filter("VN").isEmpty());
  }
}

TEST_F(RelatorioCaixaTest, PeriodoSemMovimentoAvisaENaoMostra) {
  FiltroRelatorioCaixa f = filtro();
  f.Inicio = QStringLiteral("15/12/2026 00:00");
  f.Fim = QStringLiteral("15/12/2026 23:59");
  p_.roteiro.responde(QStringLiteral("OK"));
  MontaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_TRUE(listagens_.isEmpty());
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA não foram encontrado dados no período e combinação de filtro indicado!"});
}

// The till reports work in the session given: they read on its connection (a
// payment written there and not yet committed is in them), fill its
// workstation's work tables and tell its user that nothing was found, whatever
// workstation, user and connection the program holds meanwhile.
TEST_F(RelatorioCaixaTest, RelatoriosSeguemASessao) {
  TZConnection outra;
  CopiaConexaoRede(&outra);
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Rede = &outra;
  outra.StartTransaction();
  ASSERT_TRUE(
      ExecutaSql("insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,"
                 "Operador,FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14',"
                 "'2026-12-14 19:00:00','LOJA','Bar do Zé','VN-00000009/a0',20,'ANA','PIX','PRODUTO','Maria',0)",
                 &outra));
  kvtest::ProgramaAoContrario contrario;
  const FiltroRelatorioCaixa f = filtro();
  ColetaRecebimentoDetalhado(sessao, f, {});
  EXPECT_EQ(p_.linhas(QStringLiteral("select concat(cast(valorentrada as double)) from ") + KvDb->Tmp.Database() +
                      QStringLiteral(".tempmovitota0 where descricao='PIX'")),
            QStringList{"20"});
  ExecutaSqlLocal(QStringLiteral("drop table ") + ColetaRelatorioCaixa(sessao, f));
  EXPECT_FALSE(tabela(QStringLiteral("forma")).filter("PIX").isEmpty());
  ColetaFechamentoCaixa(sessao, f);
  EXPECT_FALSE(tabela(QStringLiteral("forma")).filter("PIX").isEmpty());
  ColetaDemonstrativoVenda(sessao, f);
  EXPECT_FALSE(tabela(QStringLiteral("concat(coalesce(forma,''),coalesce(totalizador,''))")).filter("PIX").isEmpty());
  EXPECT_FALSE(TextoRelatorioGeral(sessao, f).filter("PIX").isEmpty());
  // The printed reports are composed apart: the program's scratch memo stays.
  kvtest::GuardaGlobal memo{Variaveis->MemoApoio, QStringList{QStringLiteral("intocado")}};
  QStringList impressos;
  DefineAberturaTextoViewer([&impressos](const QStringList* linhas, const QString&, const QString&, const QString&,
                                         const QString&, const QString&, const QString&,
                                         const QString&) { impressos << *linhas; });
  MontaRelatorioGeral(sessao, f);
  MontaLeituraX(sessao, f);
  DefineAberturaTextoViewer({});
  EXPECT_EQ(impressos.filter("PIX").size(), 1);  // the general report lists it by its form
  EXPECT_EQ(impressos.filter("RELATORIO MOVIMENTO X").size(), 1);
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("intocado")});
  outra.Rollback();
  FiltroRelatorioCaixa vazio = f;
  vazio.Inicio = QStringLiteral("15/12/2026 00:00");
  vazio.Fim = QStringLiteral("15/12/2026 23:59");
  p_.roteiro.responde(QStringLiteral("OK"));
  MontaRelatorioCaixa(sessao, vazio);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA não foram encontrado dados no período e combinação de filtro indicado!"});
  outra.Disconnect();
}

TEST_F(RelatorioCaixaTest, RelatorioGeralELeituraXNasSuasLarguras) {
  QStringList impressos;
  DefineAberturaTextoViewer([&impressos](const QStringList* memo, const QString&, const QString& modo,
                                         const QString& titulo, const QString&, const QString&, const QString&,
                                         const QString&) {
    impressos << modo + u'|' + titulo;
    impressos << *memo;
  });
  emitirnfcefinalvenda = true;
  FiltroRelatorioCaixa f = filtro();
  MontaRelatorioGeral(SessaoCaixaDoPrograma(), f);
  MontaLeituraX(SessaoCaixaDoPrograma(), f);
  f.Operador.clear();
  f.Caixa.clear();
  emitirnfcefinalvenda = false;
  MontaLeituraX(SessaoCaixaDoPrograma(), f);
  DefineAberturaTextoViewer({});
  confereGolden(QStringLiteral("caixa_relatorio_geral_e_leitura_x"), impressos.join(u'\n'));
  // Every line of the general report fits the roll; the per-form lines are 40 wide.
  for (const QString& l : TextoRelatorioGeral(SessaoCaixaDoPrograma(), f)) EXPECT_LE(l.size(), 42) << l.toStdString();
}

TEST_F(RelatorioCaixaTest, RecebimentosDetalhadosPorFormaComSubtotais) {
  bool fechou = false;
  FiltroRelatorioCaixa f = filtro();
  MontaRecebimentoDetalhado(f, {}, [&fechou] { fechou = true; });
  ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Paginas());
  confereGolden(QStringLiteral("caixa_recebimentos_detalhados"), PreImprimeNovo->Paginas()->Listagem());
  // The exchange and the cancelled sale's payment never appear; money taken
  // out and the change handed back fall in the group of the form they left in.
  EXPECT_EQ(p_.linhas(QStringLiteral("select descricao,concat(cast(valorentrada as double)) from ") +
                      KvDb->Tmp.Database() + QStringLiteral(".tempmovitota0 order by descricao")),
            (QStringList{" CAIXA INICIAL|100", "CARTAO|80", "CREDIARIO|120", "DINHEIRO|120"}));
  PreImprimeNovo->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fechou);
}

// A period typed to the minute takes the movements by their moment, its last
// minute whole: from 08:00 to 12:00 the cash of 07:59 and of 12:01 stays out
// and that of 12:00:40 is in (5 and 9 of 1, 5, 9 and 20), where the whole
// day's were listed; a bare date takes the whole day.
TEST_F(RelatorioCaixaTest, RecebimentosDetalhadosDoPeriodoAHora) {
  p_.executa("delete from caixa");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,Vendedor) select 'a0','2026-12-14',h,'LOJA','Maria',d,v,'ana','DINHEIRO','Bia' from (select "
      "'2026-12-14 07:59:59' h,'VN-1' d,1 v union all select '2026-12-14 08:00:00','VN-2',5 union all select "
      "'2026-12-14 12:00:40','VN-3',9 union all select '2026-12-14 12:01:00','VN-4',20) x");
  const struct {
    QString inicio, fim, grupos;
  } casos[] = {{"14/12/2026 08:00", "14/12/2026 12:00", "VN-2|VN-3"},
               {"14/12/2026", "14/12/2026", "VN-1|VN-2|VN-3|VN-4"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio.toStdString());
    FiltroRelatorioCaixa f = filtro();
    f.Inicio = c.inicio;
    f.Fim = c.fim;
    ColetaRecebimentoDetalhado(SessaoCaixaDoPrograma(), f, {});
    EXPECT_EQ(p_.linhas(QStringLiteral("select grupo from ") + KvDb->Tmp.Database() +
                        QStringLiteral(".tempmovimenta0 order by grupo"))
                  .join(u'|'),
              c.grupos);
  }
}

// The sales statement and the old closing model of a period typed to the minute
// take the movements and the sales by their moment, the end's last minute whole
// (a sale stored without one by its day), as the detailed receipts do: from
// 08:00 to 12:00 the cash of 07:59 and 12:01 and the sales of 07:30 and 13:00
// stay out, where the whole day's were counted; a bare date takes the day.
TEST_F(RelatorioCaixaTest, DemonstrativoEFechamentoDoPeriodoAHora) {
  for (const char* t : {"caixa", "venda", "vendadet", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,Vendedor) select 'a0','2026-12-14',h,'LOJA','Maria',d,v,'ana','DINHEIRO','Bia' from (select "
      "'2026-12-14 07:59:59' h,'VN-1' d,1 v union all select '2026-12-14 08:00:00','VN-2',5 union all select "
      "'2026-12-14 12:00:40','VN-3',9 union all select '2026-12-14 12:01:00','VN-4',20) x");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000001/a0','1','Maria','Bia','ANA','a0','2026-12-14','2026-12-14 07:30:00',10,100),"
      "('LOJA','VN-00000002/a0','1','Maria','Bia','ANA','a0','2026-12-14','2026-12-14 10:00:00',0,200),"
      "('LOJA','VN-00000003/a0','1','Maria','Bia','ANA','a0','2026-12-14','2026-12-14 13:00:00',0,400),"
      "('LOJA','VN-00000004/a0','1','Maria','Bia','ANA','a0','2026-12-14',null,0,800)");
  const struct {
    QString inicio, fim, dinheiro, bruto;
    double emCaixa, vendas;
  } casos[] = {{"14/12/2026 08:00", "14/12/2026 12:00", "14,00", "1.000,00", 14, 1000},
               {"14/12/2026", "14/12/2026", "35,00", "1.510,00", 35, 1500}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio.toStdString());
    FiltroRelatorioCaixa f = filtro();
    f.Inicio = c.inicio;
    f.Fim = c.fim;
    ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
    const QStringList dinheiro = tabela(QStringLiteral("totalizador"), QStringLiteral("tipo='3' and forma='DINHEIRO'"));
    ASSERT_EQ(dinheiro.size(), 1);
    EXPECT_EQ(dinheiro.first().split(u' ', Qt::SkipEmptyParts).last(), c.dinheiro);
    const QStringList bruto = tabela(QStringLiteral("totalizador"), QStringLiteral("totalizador like 'Total Bruto%'"));
    ASSERT_EQ(bruto.size(), 1);
    EXPECT_EQ(bruto.first().split(u' ', Qt::SkipEmptyParts).last(), c.bruto);
    f.Vendas = true;
    const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
    EXPECT_DOUBLE_EQ(t.EmCaixa, c.emCaixa);
    EXPECT_DOUBLE_EQ(t.Vendas, c.vendas);
  }
}

// A period typed to the minute goes by the rows' moment even where the day they
// were filed under is another: a payment filed under its document's date (the
// terms window's issue date) and a sale of a till still on the day before are
// in the span of their moment, in the old closing model, the statement and
// the cash report by issue moment alike; a row without a moment still goes by
// its day (the 13th's out, the 14th's in).
TEST_F(RelatorioCaixaTest, PeriodoAHoraPeloMomentoMesmoDeOutroDia) {
  for (const char* t : {"caixa", "venda", "vendadet", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,Vendedor) values ('a0','2026-12-10','2026-12-14 10:00:00','LOJA','Maria',"
      "'VN-00000001/a0-F01',7,'ana','DINHEIRO','Bia'),('a0','2026-12-14','2026-12-13 23:50:00','LOJA','Maria',"
      "'VN-00000002/a0-F01',40,'ana','DINHEIRO','Bia')");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000001/a0','1','Maria','Bia','ANA','a0','2026-12-13','2026-12-14 00:30:00',0,300),"
      "('LOJA','VN-00000002/a0','1','Maria','Bia','ANA','a0','2026-12-14','2026-12-13 23:50:00',0,600),"
      "('LOJA','VN-00000003/a0','1','Maria','Bia','ANA','a0','2026-12-13',null,0,50),"
      "('LOJA','VN-00000004/a0','1','Maria','Bia','ANA','a0','2026-12-14',null,0,20)");
  FiltroRelatorioCaixa f = filtro();
  f.Fim = QStringLiteral("14/12/2026 12:00");
  f.Vendas = true;
  f.UsarEmissao = true;

  ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(tabela(QStringLiteral("totalizador"), QStringLiteral("tipo='3' and forma='DINHEIRO'"))
                .value(0)
                .split(u' ', Qt::SkipEmptyParts)
                .value(1),
            QStringLiteral("7,00"));
  EXPECT_EQ(tabela(QStringLiteral("totalizador"), QStringLiteral("totalizador like 'Total Bruto%'"))
                .value(0)
                .split(u' ', Qt::SkipEmptyParts)
                .last(),
            QStringLiteral("320,00"));

  const TotaisFechamentoCaixa t = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_DOUBLE_EQ(t.EmCaixa, 7);
  EXPECT_DOUBLE_EQ(t.Vendas, 320);

  const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
  EXPECT_EQ(tabela(QStringLiteral("concat(forma,' ',cast(valor as double))"), QStringLiteral("tipo='C'")),
            QStringList{"DINHEIRO 7"});
  EXPECT_EQ(tabela(QStringLiteral("numero"), QStringLiteral("tipo='G' and numero<>''")),
            (QStringList{"VN-00000001/a0", "VN-00000004/a0"}));
}

// A settlement received at the accounts of a customer whose short name takes the
// whole register (60 characters): its till movement's form, as the settlement
// writes it ("( + ) " + name + document, 80 characters), is listed whole by the
// detailed receipts and by the cash report, where the detailed receipts were
// refused and listed nothing.
TEST_F(RelatorioCaixaTest, RecebimentoDeClienteDeNomeLongo) {
  p_.executa("delete from caixa");
  const QString forma = QString(QStringLiteral("( + ) SUPERMERCADO E PADARIA IRMAOS OLIVEIRA DE SOUZA LTDA ME") +
                                QStringLiteral(" (VN-000000000123-F01)"))
                            .left(80);
  ASSERT_EQ(forma.size(), 80);
  p_.executa("insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
             "FormaPagamento,Vendedor) values ('a0','2026-12-14','2026-12-14 10:00:00','LOJA','Veltrane',"
             "'VN-000000000123-F01',35,'ana','" + forma + "','DINHEIRO')");
  ColetaRecebimentoDetalhado(SessaoCaixaDoPrograma(), filtro(), {});
  EXPECT_EQ(p_.linhas(QStringLiteral("select concat(descricao,'|',nome,'|',cast(valorsaida as double)) from ") +
                      KvDb->Tmp.Database() + QStringLiteral(".tempmovimenta0")),
            QStringList{QStringLiteral("DINHEIRO|") + forma + QStringLiteral("|35")});
  ExecutaSqlLocal(QStringLiteral("drop table ") + ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), filtro()));
  EXPECT_EQ(tabela(QStringLiteral("concat(forma,' ',cast(valor as double))"), QStringLiteral("tipo='C'")),
            (QStringList{forma + QStringLiteral(" 35"), QStringLiteral("DINHEIRO 35")}));
}

// A form written apart only in case, accents and a trailing blank is the same
// form to the database that lists each group's movements: one group with one
// subtotal, its movements listed once.
TEST_F(RelatorioCaixaTest, RecebimentosDetalhadosAgrupamComoOBanco) {
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14','2026-12-14 19:00:00',"
      "'LOJA','Bar do Zé','VN-00000009/a0',20,'ANA','Cartão ','PRODUTO','Maria',0)");
  ColetaRecebimentoDetalhado(SessaoCaixaDoPrograma(), filtro(), {});
  const QString tmp = KvDb->Tmp.Database();
  EXPECT_EQ(p_.linhas(QStringLiteral("select descricao,concat(cast(valorentrada as double)) from ") + tmp +
                      QStringLiteral(".tempmovitota0 order by descricao")),
            (QStringList{" CAIXA INICIAL|100", "CARTAO|100", "CREDIARIO|120", "DINHEIRO|120"}));
  EXPECT_EQ(p_.linhas(QStringLiteral("select grupo from ") + tmp +
                      QStringLiteral(".tempmovimenta0 where descricao='CARTAO' order by grupo")),
            (QStringList{"VN-00000002/a0", "VN-00000009/a0"}));
}

// A form and a seller written apart only in case, accents and trailing blanks
// ("Cartão ", "maria ") are the database's same row of each report: the cash
// report of the period, the sales statement and the till-closing report each
// give one line, with the whole amount, named as first met.
TEST_F(RelatorioCaixaTest, FormasEVendedoresAgrupamComoOBanco) {
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14','2026-12-14 19:00:00',"
      "'LOJA','Bar do Zé','VN-00000009/a0',20,'ANA','Cartão ','PRODUTO','maria ',0)");
  const QString linhas = QStringLiteral("tipo,forma,concat(cast(valor as double))");
  const QString cartaoEMaria = QStringLiteral("tipo in ('C','D','E','F') and (forma='CARTAO' or forma='MARIA')");
  ExecutaSqlLocal(QStringLiteral("drop table ") + ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), filtro()));
  EXPECT_EQ(tabela(linhas, cartaoEMaria), (QStringList{"C|CARTAO|100", "E|Maria|125"}));
  ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), filtro());
  EXPECT_EQ(tabela(QStringLiteral("forma,concat(cast(valor as double)),totalizador"),
                   QStringLiteral("tipo='3' and forma='CARTAO'")),
            QStringList{"CARTAO|100|" + QStringLiteral("CARTAO").leftJustified(40) + "   " +
                        QStringLiteral("100,00").rightJustified(10)});
  // The last form and the last seller touched are re-marked "D" and "F".
  ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), filtro());
  EXPECT_EQ(tabela(linhas, cartaoEMaria), (QStringList{"D|CARTAO|100", "F|Maria|125"}));
}

// The pending receivables of a till are those of its documents, read by the
// till's place in the number (as the sales are): for till "12" a receivable
// of VN-00000001/12 is listed, one of VN-00000112/a0 is not.
TEST_F(RelatorioCaixaTest, PendentesDoCaixaPeloCaixaDoNumero) {
  p_.executa(
      "insert into recpag (empresa,documento,tipo,formapagamento,valorprevisto,cliente,datadocumento,"
      "datavencimento,maquina) values ('LOJA','VN-00000112/a0-F01','2','CREDIARIO',10,'Ana Paula','2026-12-14',"
      "'2027-01-14','a0'),('LOJA','VN-00000001/12-F01','2','CREDIARIO',20,'Ana Paula','2026-12-14','2027-01-14',"
      "'12')");
  FiltroRelatorioCaixa f = filtro();
  f.Caixa = QStringLiteral("12");
  ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
  QStringList documentos;
  for (const QString& l : tabela(QStringLiteral("totalizador"), QStringLiteral("tipo='5'")))
    if (l.startsWith(u"VN-")) documentos << l.section(u'-', 0, 2);
  EXPECT_EQ(documentos, QStringList{"VN-00000001/12-F01"});
}

// A receivable whose till stands only in anexado (the remainder a settlement
// left, stamped with the settling till) and that is marked in the accounts
// list carries the grouping mark in front: "Za0" is still till a0's, and a
// marked entry with a difference posted ("ZD") is no till "zd"'s.
TEST_F(RelatorioCaixaTest, PendentesDoCaixaLidosAtrasDaMarcaDaLista) {
  p_.executa(
      "insert into recpag (empresa,documento,tipo,formapagamento,valorprevisto,cliente,datadocumento,"
      "datavencimento,maquina,anexado) values ('LOJA','RESTO-0001','2','CREDIARIO',10,'Ana Paula','2026-12-14',"
      "'2027-01-14','b1','Za0'),('LOJA','RESTO-0002','2','CREDIARIO',20,'Ana Paula','2026-12-14','2027-01-14',"
      "'b1','ZD'),('LOJA','RESTO-0003','2','CREDIARIO',30,'Ana Paula','2026-12-14','2027-01-14','b1','zd')");
  const struct {
    const char* caixa;
    QStringList listados;
  } casos[] = {{"a0", {"RESTO-0001"}}, {"zd", {"RESTO-0003"}}, {"b1", {"RESTO-0001", "RESTO-0002", "RESTO-0003"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    FiltroRelatorioCaixa f = filtro();
    f.Caixa = QLatin1String(c.caixa);
    ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
    QStringList documentos;
    for (const QString& l : tabela(QStringLiteral("totalizador"), QStringLiteral("tipo='5'")))
      if (l.startsWith(u"RESTO-")) documentos << l.left(10);
    EXPECT_EQ(documentos, c.listados);
  }
}

TEST_F(RelatorioCaixaTest, DemonstrativoDeVendasEmLinhasDeLarguraFixa) {
  QStringList vistos;
  DefineVisualizacaoRelatorio(
      [&vistos](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) { vistos << p->Listagem(); });
  FiltroRelatorioCaixa f = filtro();
  MontaDemonstrativoVenda(SessaoCaixaDoPrograma(), f);
  DefineVisualizacaoRelatorio({});
  ASSERT_EQ(vistos.size(), 1);
  confereGolden(QStringLiteral("caixa_demonstrativo_vendas"), vistos.first());
  const QStringList linhas = p_.linhas(QStringLiteral("select tipo,totalizador from ") + KvDb->Tmp.Database() +
                                       QStringLiteral(".tempfimdiaa0 where tipo='1' order by recno"));
  EXPECT_EQ(linhas.last(), u"1|Saldo Liquido do Caixa    (=)    370,00");
}

// The sales statement's cancelled sales are the till's: a purchase, a consigned
// sale or a quotation cancelled at the workstation is marked "C" as well and
// is no sale. The day's VN-5 and the cancelled VN-9 (12,00) are listed.
TEST_F(RelatorioCaixaTest, DemonstrativoCanceladasSoDasVendasDoCaixa) {
  p_.executa("insert into venda (empresa,numero,tipo,placa,cliente,vendedor,operador,maquina,data,descontototal,total) "
             "select 'LOJA',n,'C',p,'Maria','José','ANA','a0','2026-12-14',0,v from (select 'CV-00000011/a0' n,"
             "'VN-00000009/a0' p,12 v union all select 'CV-00000012/a0','CP-00000001/a0',500 union all select "
             "'CV-00000013/a0','VC-00000001/a0',70 union all select 'CV-00000014/a0','OR-00000001/a0',40) x");
  DefineVisualizacaoRelatorio([](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas>) {});
  MontaDemonstrativoVenda(SessaoCaixaDoPrograma(), filtro());
  DefineVisualizacaoRelatorio({});
  const QStringList linhas = p_.linhas(QStringLiteral("select totalizador from ") + KvDb->Tmp.Database() +
                                       QStringLiteral(".tempfimdiaa0 where tipo='7' order by recno"));
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^(VN|CP|VC|OR)-"))).size(), 2)
      << linhas.join(u'\n').toStdString();
  EXPECT_EQ(linhas.last().left(26), QStringLiteral("Vendas Canceladas = 000002")) << linhas.last().toStdString();
  EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("42,00"))) << linhas.last().toStdString();
}

TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoPorTipoDeLinha) {
  QStringList vistos;
  DefineVisualizacaoRelatorio(
      [&vistos](QObject*, TRLReport*, std::shared_ptr<const kv::rel::Paginas> p) { vistos << p->Listagem(); });
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Os = f.Produtos = true;
  MontaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  ASSERT_EQ(vistos.size(), 1);
  confereGolden(QStringLiteral("caixa_fechamento_modelo_antigo"), vistos.first());
  // The last form re-marked "D" heads the sellers; the last seller "F" the sales.
  EXPECT_EQ(tabela(QStringLiteral("tipo,forma,concat(cast(valor as double))"), QStringLiteral("tipo in ('D','F')")),
            (QStringList{"D|DINHEIRO|220", "F|Maria|105"}));
  // Without movements a single marker row goes from "D" to "F".
  vistos.clear();
  f.Inicio = QStringLiteral("15/12/2026 00:00");
  f.Fim = QStringLiteral("15/12/2026 23:59");
  MontaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  DefineVisualizacaoRelatorio({});
  EXPECT_EQ(tabela(QStringLiteral("tipo,forma")), QStringList{"F|"});
}

// Over every company, another company's paid service order of the same number
// as one listed is listed and summed too: documents are numbered per company.
TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoListaAOrdemDeOutraEmpresaDeMesmoNumero) {
  FiltroRelatorioCaixa f = filtro();
  f.Empresa.clear();
  f.Vendas = f.Os = true;
  const TotaisFechamentoCaixa antes = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  p_.executa(
      "insert into os (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,descontototal,total,nf,"
      "cupomfiscal) values ('FILIAL','OS-00000001/a0','0','Bar do Zé','Maria','ANA','a0','2026-12-14',0,30,'','')");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14','2026-12-14 17:50:00','FILIAL',"
      "'Bar do Zé','OS-00000001/a0-F01',30,'ANA','DINHEIRO','OS-00000001/a0','Maria',0)");
  const TotaisFechamentoCaixa depois = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(tabela(QStringLiteral("cliente,concat(cast(total as double))"),
                   QStringLiteral("tipo='G' and numero='OS-00000001/a0'")),
            (QStringList{"Oficina Lima|70", "Bar do Zé|30"}));
  EXPECT_DOUBLE_EQ(depois.Vendas - antes.Vendas, 30);
}

// The old closing model counts the items in the product's units, as the
// closing report does: two boxes of 12 sold are 24 items, one given back 12.
TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoContaAsUnidadesDasCaixas) {
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Produtos = true;
  const TotaisFechamentoCaixa antes = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000077/a0','1','Bar do Zé','José','ANA','a0','2026-12-14','2026-12-14 17:30:00',0,240),"
      "('LOJA','DV-00000078/a0','7','Bar do Zé','José','ANA','a0','2026-12-14','2026-12-14 17:40:00',0,120)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,unidade,qtde,qtderelacionada,precovenda,"
      "total) values ('LOJA','VN-00000077/a0','1','a0','77','Caixa','CX',2,12,120,240),"
      "('LOJA','DV-00000078/a0','7','a0','77','Caixa','CX',1,12,120,120)");
  const TotaisFechamentoCaixa depois = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_DOUBLE_EQ(depois.ItensVendidos - antes.ItensVendidos, 24);
  EXPECT_DOUBLE_EQ(depois.ItensDevolvidos - antes.ItensDevolvidos, 12);
  EXPECT_EQ(tabela(QStringLiteral("concat(cast(qtde as double))"), QStringLiteral("tipo='I' and numero='VN-00000077/a0'")),
            QStringList{"24"});
}

TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoContaCadaDocumentoEServicoUmaVez) {
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Os = f.Produtos = true;
  f.SistemaAtivo = QStringLiteral("Expedição");
  const TotaisFechamentoCaixa antes = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  // A service order captured at the till: the sale keeps the order's number,
  // its payment is a movement "OS-..." and the order is still in os.
  p_.executa(
      "insert into os (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,descontototal,total,nf,"
      "cupomfiscal) values ('LOJA','OS-00000002/a0','0','Oficina Lima','José','ANA','a0','2026-12-14',0,50,'','')");
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','OS-00000002/a0','1','Oficina Lima','José','ANA','a0','2026-12-14','2026-12-14 17:30:00',0,"
      "50)");
  p_.executa(
      "insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,Documento,Valor,Operador,"
      "FormaPagamento,NumeroDocumento,Vendedor,Desconto) values ('a0','2026-12-14','2026-12-14 17:30:00','LOJA',"
      "'Oficina Lima','OS-00000002/a0',50,'ANA','DINHEIRO','OS-00000002/a0','José',0)");
  // A dispatch document with a sold service item and a dispatch item.
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total,"
      "placa) values ('LOJA','VN-00000009/a0','E','Oficina Lima','José','ANA','a0','2026-12-14',"
      "'2026-12-14 17:40:00',0,20,'ROTA 1')");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,total,lucropresumido,"
      "data) values ('LOJA','VN-00000009/a0','1','a0','00009','Entrega',1,10,10,1,'2026-12-14'),"
      "('LOJA','VN-00000009/a0','E','a0','00009','Entrega',1,10,10,1,'2026-12-14')");
  const TotaisFechamentoCaixa depois = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  // The captured order is listed and summed once, as the sale.
  EXPECT_EQ(tabela(QStringLiteral("tipo"), QStringLiteral("numero='OS-00000002/a0'")), QStringList{"G"});
  EXPECT_DOUBLE_EQ(depois.Vendas - antes.Vendas, 50);
  // The dispatch rows name the supplier without counting the service again:
  // only the sold item adds its price.
  EXPECT_DOUBLE_EQ(depois.Servicos - antes.Servicos, 10);
  EXPECT_EQ(tabela(QStringLiteral("tipo,qtde,codigofornecedor"), QStringLiteral("numero='VN-00000009/a0'")).size(), 3);
}

// A paid service order's line removed from it ("R") or given back in an
// exchange ("X") is neither listed nor counted, in the period's cash report and
// in the old closing model: a removed delivery of 10,00 with 2,00 off added its
// service and its discount to the summary.
TEST_F(RelatorioCaixaTest, OrdemDeServicoSemAsLinhasRemovidasOuDevolvidas) {
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Os = f.Produtos = true;
  const TotaisFechamentoCaixa antes = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  const QStringList itens = tabela(QStringLiteral("codigo"), QStringLiteral("tipo='I' and numero='OS-00000001/a0'"));
  ASSERT_EQ(itens.size(), 2);
  p_.executa(
      "insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,vldesconto,total,data) values "
      "('LOJA','OS-00000001/a0','R','00009','Entrega',1,10,2,8,'2026-12-14'),"
      "('LOJA','OS-00000001/a0','X','00009','Entrega',1,10,3,7,'2026-12-14')");
  const TotaisFechamentoCaixa depois = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_DOUBLE_EQ(depois.Servicos, antes.Servicos);
  EXPECT_DOUBLE_EQ(depois.Descontos, antes.Descontos);
  EXPECT_EQ(tabela(QStringLiteral("codigo"), QStringLiteral("tipo='I' and numero='OS-00000001/a0'")), itens);
  const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
  ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
  EXPECT_EQ(tabela(QStringLiteral("codigo"), QStringLiteral("tipo='I' and numero='OS-00000001/a0'")), itens);
}

// The old closing model's services are what each service line sold: its price
// on every unit the line holds, at the cent, on a sale and on a paid service
// order alike, where the price of one unit was summed (3 hours at 50,00 gave
// 50,00 and 2 at 10,05 gave 10,05).
TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoServicosPelaQuantidadeDaLinha) {
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Os = f.Produtos = true;
  const TotaisFechamentoCaixa antes = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  p_.executa(
      "insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,total) "
      "values ('LOJA','VN-00000079/a0','1','Bar do Zé','José','ANA','a0','2026-12-14','2026-12-14 17:35:00',0,150)");
  p_.executa(
      "insert into vendadet (empresa,numero,tipo,maquina,codigo,descricao,qtde,precovenda,total,data) values "
      "('LOJA','VN-00000079/a0','1','a0','00009','Entrega',3,50,150,'2026-12-14')");
  const TotaisFechamentoCaixa venda = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_DOUBLE_EQ(venda.Servicos - antes.Servicos, 150);
  p_.executa(
      "insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,vldesconto,total,data) values "
      "('LOJA','OS-00000001/a0','0','00009','Entrega',2,10.05,0,20.10,'2026-12-14')");
  const TotaisFechamentoCaixa ordem = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_NEAR(ordem.Servicos - venda.Servicos, 20.10, 1e-9);
}

// A paid service order's services and line discounts are in the old closing
// model's summary whether or not "Mostre os Produtos e Serviços" lists its
// lines, as a sale's are: unticked, 3 hours at 50,00 with 5,00 off vanished
// from "Serviços" and "Desc".
TEST_F(RelatorioCaixaTest, FechamentoModeloAntigoOrdemSomaServicosEDescontosSemListarOsItens) {
  p_.executa(
      "insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,vldesconto,total,data) values "
      "('LOJA','OS-00000001/a0','0','00009','Entrega',3,50,5,145,'2026-12-14')");
  FiltroRelatorioCaixa f = filtro();
  f.Vendas = f.Os = f.Produtos = true;
  const TotaisFechamentoCaixa listando = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  ASSERT_FALSE(tabela(QStringLiteral("codigo"), QStringLiteral("tipo='I' and numero='OS-00000001/a0'")).isEmpty());
  f.Produtos = false;
  const TotaisFechamentoCaixa semListar = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), f);
  EXPECT_GE(listando.Servicos, 150);
  EXPECT_DOUBLE_EQ(semListar.Servicos, listando.Servicos);
  EXPECT_DOUBLE_EQ(semListar.Descontos, listando.Descontos);
  EXPECT_DOUBLE_EQ(semListar.Vendas, listando.Vendas);
  EXPECT_EQ(tabela(QStringLiteral("tipo"), QStringLiteral("tipo='I'")), QStringList{});
}

TEST(RelatorioCaixaRegras, CamposDeCadaRelatorio) {
  struct Caso {
    RelatorioCaixa r;
    const char* inicio;
    bool pagamentos, emissao, vendas, operador, todos, direto, caixa;
  };
  const Caso casos[] = {
      {RelatorioCaixa::Fechamento, "14/12/2026 00:00", true, true, true, true, true, false, false},
      {RelatorioCaixa::Demonstrativo, "14/12/2026 00:00", true, false, false, false, false, true, false},
      {RelatorioCaixa::Recebimentos, "14/12/2026 00:00", true, false, false, true, false, false, false},
      {RelatorioCaixa::Sintetico, "14/12/2026 00:00", true, false, false, true, false, false, false},
      {RelatorioCaixa::LeituraX, "14/12/2026", false, false, false, true, false, false, true},
      {RelatorioCaixa::FechamentoAntigo, "14/12/2026 00:00", true, false, true, true, true, false, false}};
  for (const Caso& c : casos) {
    const ArranjoRelatorioCaixa a = ArranjoDoRelatorio(c.r, QStringLiteral("14/12/2026"));
    SCOPED_TRACE(static_cast<int>(c.r));
    EXPECT_EQ(a.Inicio, QString::fromLatin1(c.inicio));
    EXPECT_EQ(a.Mascara.size(), a.Inicio.size());
    EXPECT_EQ((std::vector<bool>{a.Pagamentos, a.Emissao, a.Vendas, a.Operador, a.TodosOperadores, a.DiretoImpressora,
                                 a.MostraCaixa}),
              (std::vector<bool>{c.pagamentos, c.emissao, c.vendas, c.operador, c.todos, c.direto, c.caixa}));
  }
  EXPECT_EQ(InicioSemPagamento(QDate(2026, 3, 1)), u"31/12/2025");
  EXPECT_EQ(OperadorAoMarcarTodos(true, QStringLiteral("ANA"), QStringLiteral("ANA")), QString());
  EXPECT_EQ(OperadorAoMarcarTodos(false, QString(), QStringLiteral("ANA")), u"ANA");
  EXPECT_EQ(OperadorAoMarcarTodos(false, QStringLiteral("BIA"), QStringLiteral("ANA")), u"BIA");
}


// The change handed back comes off the cash of every reader of the till's rows,
// so each shows what the till holds: the same sales, as the till writes them,
// through the cash report of a period (its form line and "Recebido"), the
// general report (gross, withdrawals, net, form line, money received), the
// detailed receipts, the sales statement (form line, expenses), the old-model
// closing and the balance a withdrawal checks. Cash handed over in full with a
// change row (part paid by card), cash already net (paid in cash alone), and a
// sale without change.
TEST_F(RelatorioCaixaTest, TrocoSaiDoDinheiroEmCadaLeitorDoCaixa) {
  struct Caso {
    const char* nome;
    QStringList movimentos;  // suffix|form|value
    double dinheiro, total;
  };
  const Caso casos[] = {
      {"dinheiro 50 e cartão 80 para 120", {"F01|DINHEIRO|50", "F02|CARTAO|80", "T0|( - ) Troco|-10"}, 40, 120},
      {"só dinheiro, 50 entregues para 30", {"F01|DINHEIRO|30"}, 30, 30},
      {"sem troco, dinheiro 40 e cartão 20", {"F01|DINHEIRO|40", "F02|CARTAO|20"}, 40, 60},
      // A change voucher of 10,00 given at the till (the drawer keeps the money)
      // besides a sale of 30,00 in cash: the voucher is no money of the till.
      {"vale troco dado", {"F01|DINHEIRO|30", "F01|VALE TROCA|-10"}, 30, 30},
  };
  const auto texto = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
  // The quoted texts of a page listing's fields of one name, in order.
  const auto campos = [](const QString& listagem, const QString& nome) {
    QStringList r;
    const QRegularExpression linha(QStringLiteral("^p\\d+ texto ") + nome + QStringLiteral(" .*\"(.*)\"$"),
                                   QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(listagem); it.hasNext();) r << it.next().captured(1);
    return r;
  };
  const QString tmp = KvDb->Tmp.Database();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa(QStringLiteral("delete from caixa"));
    for (const QString& m : c.movimentos) {
      const QStringList v = m.split(u'|');
      const bool troco = v[1] == u"( - ) Troco";
      // The voucher's movement is described as the voucher, the sale's as the sale.
      const QString descricao = v[1] == u"VALE TROCA" ? QStringLiteral("VALE TROCA") : QStringLiteral("VN-00000011/a0");
      p_.executa(QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,DataHoraEmissao,Empresa,Cliente,"
                                "Documento,Valor,Operador,FormaPagamento,NumeroDocumento,Vendedor,Desconto) values "
                                "('a0','2026-12-14','2026-12-14 19:00:00','LOJA','%1','VN-00000011/a0-%2',%3,'ANA',"
                                "'%4','%6','%5',0)")
                     .arg(troco ? "Veltrane" : "CONSUMIDOR", v[0], v[2], v[1], troco ? "DINHEIRO" : "José", descricao));
    }
    QStringList visto;
    listagens_.clear();
    MontaRelatorioCaixa(SessaoCaixaDoPrograma(), filtro());
    ASSERT_EQ(listagens_.size(), 1);
    const QString pagina = listagens_.first();
    const QStringList formas = campos(pagina, QStringLiteral("FormaNome"));
    visto << "período: dinheiro " + campos(pagina, QStringLiteral("FormaValor")).value(formas.indexOf("DINHEIRO"))
          << "período: recebido " + campos(pagina, QStringLiteral("Recebido")).value(0);
    const QStringList geral = TextoRelatorioGeral(SessaoCaixaDoPrograma(), filtro());
    const auto valorGeral = [&geral](const QString& inicio) {
      for (const QString& l : geral)
        if (l.startsWith(inicio)) return l.split(u' ', Qt::SkipEmptyParts).last();
      return QStringLiteral("(nenhuma)");
    };
    for (const char* l : {"Valor Bruto:", "Total Sangrias:", "Valor Liquido:", "DINHEIRO", "Valor Recebido:"})
      visto << QStringLiteral("geral: ") + l + u' ' + valorGeral(QString::fromUtf8(l));
    ColetaRecebimentoDetalhado(SessaoCaixaDoPrograma(), filtro());
    visto << "detalhado: dinheiro " + p_.valor(QStringLiteral("select concat(cast(valorentrada as double)) from ") +
                                               tmp + QStringLiteral(".tempmovitota0 where descricao='DINHEIRO'"))
          << "detalhado: vale " + p_.valor(QStringLiteral("select count(*) from ") + tmp +
                                           QStringLiteral(".tempmovitota0 where descricao='VALE TROCA'"));
    ColetaDemonstrativoVenda(SessaoCaixaDoPrograma(), filtro());
    visto << "demonstrativo: " + tabela(QStringLiteral("totalizador"),
                                        QStringLiteral("(tipo='3' and forma='DINHEIRO') or (tipo='1' and "
                                                       "totalizador like 'Despesas%')"))
                                     .join(u'|')
                                     .simplified();
    const TotaisFechamentoCaixa antigo = ColetaFechamentoCaixa(SessaoCaixaDoPrograma(), filtro());
    visto << "modelo antigo: dinheiro " + tabela(QStringLiteral("concat(cast(valor as double))"),
                                                 QStringLiteral("tipo in ('C','D') and forma='DINHEIRO'"))
                                              .join(u'|')
          << "modelo antigo: em caixa " + texto(antigo.EmCaixa);
    visto << "retirada: saldo " + texto(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "ANA", "a0", "DINHEIRO"))
          << "retirada: vales " + texto(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "ANA", "a0", "VALE TROCA"))
          << "retirada travada: vales " +
                 texto(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "ANA", "a0", "VALE TROCA", true));
    const QString d = texto(c.dinheiro), t = texto(c.total);
    EXPECT_EQ(visto, (QStringList{"período: dinheiro " + d, "período: recebido " + t, "geral: Valor Bruto: " + t,
                                  "geral: Total Sangrias: 0,00", "geral: Valor Liquido: " + t, "geral: DINHEIRO " + d,
                                  "geral: Valor Recebido: " + t, "detalhado: dinheiro " + QString::number(c.dinheiro),
                                  "detalhado: vale 0",
                                  "demonstrativo: DINHEIRO " + d + "|Despesas (-) 0,00",
                                  "modelo antigo: dinheiro " + QString::number(c.dinheiro),
                                  "modelo antigo: em caixa " + t, "retirada: saldo " + d, "retirada: vales 0,00",
                                  "retirada travada: vales 0,00"}));
  }
}

// The entries of another document whose number begins with a listed one (sale
// 7 of till "1" and of till "10") are none of its payments: not in the
// closing's payments list nor in the X reading's means of payment.
TEST_F(RelatorioCaixaTest, PagamentosSoDoProprioDocumento) {
  p_.executa("insert into venda (empresa,numero,tipo,cliente,vendedor,operador,maquina,data,emissao,descontototal,"
             "total,nf,cupomfiscal) values ('LOJA','VN-00000007/1','1','CONSUMIDOR','José','ANA','1','2026-12-14',"
             "'2026-12-14 19:00:00',0,30,'000200','')");
  p_.executa("insert into recpag (empresa,documento,formapagamento,datadocumento,datavencimento,valorprevisto,"
             "valororiginal,tipo,tipolancamento,cliente,maquina) values "
             "('LOJA','VN-00000007/1-01','DINHEIRO','2026-12-14','2026-12-14',30,30,'4','Normal','CONSUMIDOR','1'),"
             "('LOJA','VN-00000007/10-01','CARTAO','2026-12-14','2027-01-13',99,99,'2','Normal','Outro','10')");
  FiltroRelatorioCaixa f = filtro();
  f.Caixa.clear();
  f.Vendas = f.MostrePagamento = true;
  // Detailed, and one line per document and form under the document's number.
  for (const auto& [detalhado, linha] : {std::pair{true, "VN-00000007/1-01|30"}, {false, "VN-00000007/1|30"}}) {
    f.Detalhado = detalhado;
    const QString pagamentos = ColetaRelatorioCaixa(SessaoCaixaDoPrograma(), f);
    const QStringList linhas =
        p_.linhas(QStringLiteral("select documento,concat(cast(valorprevisto as double)) from ") +
                  KvDb->Local.Database() + u'.' + pagamentos + QStringLiteral(" order by recno"));
    ExecutaSqlLocal(QStringLiteral("drop table ") + pagamentos);
    EXPECT_TRUE(linhas.filter(QStringLiteral("/10")).isEmpty()) << linhas.join(u' ').toStdString();
    EXPECT_TRUE(linhas.contains(QString::fromLatin1(linha))) << linhas.join(u' ').toStdString();
  }
  f = filtro();
  f.Caixa.clear();
  const QStringList x = TextoLeituraX(SessaoCaixaDoPrograma(), f);
  EXPECT_EQ(x.filter(QRegularExpression(QStringLiteral("^CARTAO "))),
            QStringList{QStringLiteral("CARTAO") + QString(31, u' ') + QStringLiteral("80,00")});
}

// ---- The report dialog

class RelatorioCaixaTelaTest : public RelatorioCaixaTest {
protected:
  void SetUp() override {
    RelatorioCaixaTest::SetUp();
    p_.executa(QStringLiteral("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,algoritimo) "
                              "values (90,'SUP','Sup','SUPERVISOR','") +
               GeraVerificadorSenha(QStringLiteral("chefe")) + QStringLiteral("',null)"));
    p_.executa("insert into vensenblob (id_vendedor,nome,status) values (90,'relatoriocaixatela','T')");
    InstalaLiberacaoSupervisor();
  }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    DefineAberturaTextoViewer({});
    RelatorioCaixaTest::TearDown();
  }
  static RoteiroDialogos::Acao libera(const QString& senha) {
    return comoJanela<TSenhaLiberacao>([senha](TSenhaLiberacao* f) {
      EXPECT_EQ(f->windowTitle(), u"Autorização para Relatório");
      EXPECT_TRUE(f->PnMotivoLiberacao->isVisible());
      EXPECT_TRUE(kvtest::escolheNaListaAberta(f->ApelidoAutorizacaoSenha, QStringLiteral("SUP")));
      f->SenhaAutorizacaoSenha->setText(senha);
      f->MemoLiberacao->setPlainText(QStringLiteral("Conferência do dia"));
      f->AutorizacaoSenhaSigaClick(f);
    });
  }
  static RoteiroDialogos::Acao fecha() {
    return comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) { f->SangriaSaidaClick(f->BtSangriaSaida); });
  }
  int logs(const QString& operacao, const QString& detalhe) const {
    return p_
        .valor(QStringLiteral("select count(*) from ") + TabelaLogAtual + QStringLiteral(" where operacao=") +
               EntreAspas(operacao) + QStringLiteral(" and detalhe like ") + EntreAspas(u'%' + detalhe + u'%'))
        .toInt();
  }
};

TEST_F(RelatorioCaixaTelaTest, SenhaErradaRecusaERegistraAntesDeMostrar) {
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({libera(QStringLiteral("errada")), tecla(Qt::Key_Escape)});
  AbreRelatorioCaixa();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, senha incorreta !!! por favor verifique."});
  EXPECT_EQ(logs(QStringLiteral("Desconto Liberação"),
                 QStringLiteral("Foi feita Tentativa com Senha Errada de Liberação de desconto para:Liberação de para "
                                "emitir relatório de caixa, local caixa [a0]")),
            1);
}

TEST_F(RelatorioCaixaTelaTest, LiberadoMostraOsCamposDeCadaRelatorioERodaOEscolhido) {
  QStringList impressos;
  DefineAberturaTextoViewer([&impressos](const QStringList* memo, const QString&, const QString&, const QString& titulo,
                                         const QString&, const QString&, const QString&,
                                         const QString&) { impressos << titulo << QString::number(memo->size()); });
  p_.roteiro.janela({libera(QStringLiteral("chefe"))});
  p_.roteiro.janela({comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) {
                       EXPECT_EQ(f->windowTitle(), u"Relatório caixa");
                       EXPECT_TRUE(f->CkCaixaFast->isChecked());
                       EXPECT_EQ(f->DataInicioSangria->text(), u"14/12/2026 00:00");
                       EXPECT_EQ(f->DataFimSangria->text(), u"14/12/2026 23:59");
                       EXPECT_EQ(f->DataSemPagamento->text(), u"15/10/2026");
                       EXPECT_EQ(f->CbOperador->text(), u"ANA");
                       EXPECT_EQ(f->EdCaixa->text(), u"a0");
                       // Without the right the company cannot change.
                       EXPECT_FALSE(f->CbEmpresa->isEnabled());
                       EXPECT_EQ(f->CbEmpresa->text(), u"LOJA");
                       // The X reading takes whole days; the next report brings the times back.
                       f->CkRelatorioX->setChecked(true);
                       f->ArrumaRelatorio(RelatorioCaixa::LeituraX);
                       EXPECT_EQ(f->DataInicioSangria->text(), u"14/12/2026");
                       EXPECT_TRUE(f->CkSemPagamento->isHidden());
                       EXPECT_TRUE(f->CkVendas->isHidden());
                       f->ArrumaRelatorio(RelatorioCaixa::Demonstrativo);
                       EXPECT_EQ(f->DataFimSangria->text(), u"14/12/2026 23:59");
                       EXPECT_TRUE(f->CbOperador->isHidden());
                       EXPECT_FALSE(f->CkDiretoImpressora->isHidden());
                       // "Todos os usuários" empties the user; unticked, the logged user comes back.
                       f->CkOperador->click();
                       EXPECT_EQ(f->CbOperador->text(), QString());
                       f->CkOperador->click();
                       EXPECT_EQ(f->CbOperador->text(), u"ANA");
                       kv::guarded([f] { f->SangriaSigaClick(f->BtSangriaSiga); });
                     }),
                     fecha()});
  AbreRelatorioCaixa();
  EXPECT_EQ(impressos, (QStringList{"RELATORIO MOVIMENTO X", "34"}));
  EXPECT_EQ(logs(QStringLiteral("RELATÓRIO"), QStringLiteral("Relatório de Caixa")), 1);
  EXPECT_EQ(logs(QStringLiteral("Autorização para Relatório"), QStringLiteral("Liberador:SUP")), 1);
}

TEST_F(RelatorioCaixaTelaTest, DataInvalidaAvisaSemRegistrarEFechamentoMostraOModelo) {
  p_.roteiro.janela({libera(QStringLiteral("chefe"))});
  p_.roteiro.responde(QStringLiteral("OK"));
  p_.roteiro.janela({comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) {
                       f->DataInicioSangria->setText(QStringLiteral("31/02/2026 00:00"));
                       kv::guarded([f] { f->SangriaSigaClick(f->BtSangriaSiga); });
                     }),
                     comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) {
                       f->DataInicioSangria->setText(QStringLiteral("14/12/2026 00:00"));
                       f->CkVendas->setChecked(true);
                       kv::guarded([f] { f->SangriaSigaClick(f->BtSangriaSiga); });
                       EXPECT_TRUE(f->PnProgresso->isHidden());
                     }),
                     fecha()});
  AbreRelatorioCaixa();
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA a data início  está Incorreta, por favor Verifique."});
  EXPECT_EQ(logs(QStringLiteral("RELATÓRIO"), QStringLiteral("Relatório de Caixa")), 1);
  ASSERT_EQ(listagens_.size(), 1);
  EXPECT_TRUE(listagens_.first().contains(u"VN-00000003/a0"));
}

// The start typed with a two-digit year ("14/12/26__ 00:00" in the field of four)
// or its day's first place left blank ("_4/12/2026") is that moment and the
// report runs, where the reports read the field's text by its places; a blank
// inside the day ("1_/12/2026", handed over as "1/12/2026") is told and nothing
// runs.
TEST_F(RelatorioCaixaTelaTest, InicioDigitadoLidoComoMostrado) {
  const struct {
    int Cursor;
    const char* Digitos;  // the day, then from the month on
    const char* Mostra;
    bool Roda;
  } casos[] = {{0, "14|1226", "14/12/26__ 00:00", true},
               {1, "4|122026", "_4/12/2026 00:00", true},
               {0, "1|122026", "1_/12/2026 00:00", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mostra);
    p_.roteiro.limpa();
    listagens_.clear();
    p_.roteiro.janela({libera(QStringLiteral("chefe"))});
    if (!c.Roda) p_.roteiro.responde(QStringLiteral("OK"));
    p_.roteiro.janela({comoJanela<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio* f) {
                         kvtest::digitaDataNoCampo(f->DataInicioSangria, c.Cursor, QString::fromLatin1(c.Digitos));
                         f->DataInicioSangria->setCursorPosition(11);
                         kvtest::digitaPeloTeclado(QStringLiteral("0000"));
                         EXPECT_EQ(f->DataInicioSangria->displayText(), QString::fromLatin1(c.Mostra));
                         f->CkVendas->setChecked(true);
                         kv::guarded([f] { f->SangriaSigaClick(f->BtSangriaSiga); });
                       }),
                       fecha()});
    AbreRelatorioCaixa();
    if (!c.Roda) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA a data início  está Incorreta, por favor Verifique."});
      EXPECT_TRUE(listagens_.isEmpty());
      continue;
    }
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
    ASSERT_EQ(listagens_.size(), 1);
    EXPECT_TRUE(listagens_.first().contains(u"VN-00000003/a0"));
  }
}

// A key in the end box ticks "Todos os usuários" when the end is another moment
// than the start, each read with its blanks in their places: "_4/12/2026" is the
// start's 04/12/2026 (the boxes' texts, "4/12/2026" against "04/12/2026", ticked
// it), and "1_/12/2026" is no moment, which the start "_1/12/2026" is not (both
// texts "1/12/2026", it stayed unticked).
TEST_F(RelatorioCaixaTelaTest, FimDiferenteDoInicioPeloMomentoDigitado) {
  const struct {
    int CursorInicio, CursorFim;
    const char *Inicio, *Fim;  // digits as digitaDataNoCampo takes them
    bool Marca;
  } casos[] = {{0, 1, "04|122026", "4|122026", false}, {1, 0, "1|122026", "1|122026", true},
               {0, 0, "04|122026", "05|122026", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Fim);
    p_.roteiro.limpa();
    p_.roteiro.janela({libera(QStringLiteral("chefe"))});
    p_.roteiro.janela({comoJanela<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio* f) {
                         for (const auto& [campo, cursor, digitos] :
                              {std::tuple{f->DataInicioSangria, c.CursorInicio, c.Inicio},
                               std::tuple{f->DataFimSangria, c.CursorFim, c.Fim}}) {
                           kvtest::digitaDataNoCampo(campo, cursor, QString::fromLatin1(digitos));
                           campo->setCursorPosition(11);
                           kvtest::digitaPeloTeclado(QStringLiteral("0000"));
                         }
                         f->CkOperador->setChecked(false);
                         f->DataFimSangria->setFocus();
                         kvtest::teclaPeloTeclado(Qt::Key_Return);
                         EXPECT_EQ(f->CkOperador->isChecked(), c.Marca)
                             << f->DataInicioSangria->displayText().toStdString() << " / "
                             << f->DataFimSangria->displayText().toStdString();
                       }),
                       fecha()});
    AbreRelatorioCaixa();
  }
}

// The till number is typed as the movements keep it (lower case), and a report
// stopped while the template runs gives the window back: not minimised, the
// progress panel gone, ready for another run.
TEST_F(RelatorioCaixaTelaTest, CaixaDigitadoEmMinusculaEJanelaDevolvidaQuandoOModeloFalha) {
  int execucoes = 0;
  DefineJanelaRelatorioFast([&execucoes](TRLReport&, const kv::rel::Paginas&) {
    ++execucoes;
    Abort();
  });
  p_.roteiro.janela({libera(QStringLiteral("chefe"))});
  p_.roteiro.janela({foca(QStringLiteral("EdCaixa")), digita(QStringLiteral("A0")),
                     comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) {
                       EXPECT_EQ(f->EdCaixa->text(), u"a0");
                       f->EdCaixa->setText(QStringLiteral("a0"));
                       f->CkVendas->setChecked(true);
                     }),
                     foca(QStringLiteral("CbOperador")), tecla(Qt::Key_S, Qt::AltModifier),
                     comoJanela<TCaixaGeralRelatorio>([](TCaixaGeralRelatorio* f) {
                       EXPECT_FALSE(f->isMinimized());
                       EXPECT_TRUE(f->isVisible());
                       EXPECT_TRUE(f->PnProgresso->isHidden());
                     }),
                     fecha()});
  AbreRelatorioCaixa();
  EXPECT_EQ(execucoes, 1);
}

}  // namespace
