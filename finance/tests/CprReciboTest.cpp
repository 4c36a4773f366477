// The receipt and the one-cheque payment of several documents against the
// test server: the marked rows read with fine and interest, the party looked
// up by direction, what printing writes (cheque number, settlement) and the
// distribution a cheque records; each write failing at any of its statements
// changes nothing.
#include "finance/CprBaixaUnica.h"
#include "finance/CprNfeServico.h"
#include "finance/CprRecibo.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class CprRecibo : public CprContasTeste {
public:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    p.executa("update contador set NumDocumento=0");
  }
  // An entry of kind Tipo due on Vencimento, paid on Pago when given; its recno.
  QString entrada(const char* Tipo, const char* Doc, double Previsto, const char* Vencimento, double Real = 0,
                  const char* Pago = nullptr, const char* Cliente = "JOAO", const char* Forma = "BOLETO") const {
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,conciliado,custoprincipal,"
                             "custosecundario,formapagamento,historico,numerodocumento,nf) values ('%1','%2','%3',%4,%5,"
                             "'2026-06-01','%6',%7,'NORMAL','LOJA','BANCO 1','NÃO','DESPESAS','ALUGUEL','%8','Venda',"
                             "'CHQ-0001','NF1')")
                  .arg(QLatin1String(Tipo), QLatin1String(Doc), QLatin1String(Cliente))
                  .arg(Previsto)
                  .arg(Real)
                  .arg(QLatin1String(Vencimento), Pago ? QStringLiteral("'%1'").arg(QLatin1String(Pago)) : QStringLiteral("null"),
                       QLatin1String(Forma)));
    return valor(QStringLiteral("select recno from recpag where documento='%1'").arg(QLatin1String(Doc)));
  }
  void marca(const QString& Recno) const {
    p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) values ('" + Recno + "')");
  }
  QStringList marcas() const { return linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0 order by marca"); }
  // A row of recpag by its document, "tipo|real|pagamento|numerodocumento|operador|lancamento|conciliado".
  QString linha(const char* Doc) const {
    return valor(QStringLiteral("select concat_ws('|',tipo,round(coalesce(valorreal,0),2),coalesce(datapagamento,'-'),"
                                "numerodocumento,coalesce(operador,'-'),tipolancamento,conciliado) from recpag where "
                                "documento='%1'")
                     .arg(QLatin1String(Doc)));
  }
  QStringList retrato() const {
    QStringList r = linhas("select concat_ws('|',recno,tipo,documento,round(valorprevisto,4),round(coalesce(valorreal,0),4),"
                           "coalesce(datapagamento,'-'),tipolancamento,numerodocumento,coalesce(operador,'-'),conciliado) "
                           "from recpag order by recno");
    r << linhas("select NumDocumento from contador");
    return r << marcas();
  }
  // a0's receipt of Marcas (cheque "CH 9", settling them with Baixar) read its
  // rows before 12 ran Alteracao: it is refused naming Documento, and nothing
  // is written.
  void reciboRecusadoDepoisDe12(const DuasEstacoes& e, const QList<qint64>& Marcas, bool Baixar,
                                const char* Alteracao, const char* Documento) const {
    const SessaoFinanceiro sa0 = sessao(e.A);
    PedidoRecibo pr;
    pr.Marcas = Marcas;
    pr.Lidas = LeLinhasRecibo(sa0, pr.Marcas);
    pr.Baixar = Baixar;
    pr.Cheque = QStringLiteral("CH 9");
    e.B.executa(QString::fromLatin1(Alteracao));
    const QStringList antes = retrato();
    const ResultadoRecibo r = GravaRecibo(sa0, pr);
    EXPECT_EQ(r.Baixados, 0);
    EXPECT_TRUE(r.Erro.contains(QStringLiteral("o lançamento [%1] foi pago ou alterado em outra estação")
                                    .arg(QLatin1String(Documento))))
        << r.Erro.toStdString();
    EXPECT_EQ(retrato(), antes);
  }
  // Runs Passo once recording its statements, then once per statement with
  // that one failing: each failure must leave everything as it was.
  void cadaComando(const std::function<void()>& Prepara, const std::function<QString()>& Passo, int Minimo) {
    Prepara();
    QStringList comandos;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      comandos << Sql;
      return 0;
    });
    EXPECT_TRUE(Passo().isEmpty());
    kv::teste::defineFalhaLancamento({});
    ASSERT_GE(comandos.size(), Minimo) << comandos.join(u'\n').toStdString();
    for (int k = 0; k < comandos.size(); ++k) {
      SCOPED_TRACE(comandos[k].toStdString());
      p.executa("delete from recpag");
      p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
      Prepara();
      const QStringList antes = retrato();
      int n = 0;
      kv::teste::defineFalhaLancamento([&](const QString&) { return n++ == k ? 1146 : 0; });
      EXPECT_FALSE(Passo().isEmpty());
      kv::teste::defineFalhaLancamento({});
      EXPECT_EQ(retrato(), antes);
    }
  }
};

TEST_F(CprRecibo, LinhasMarcadasComMultaEJuros) {
  const QString ontem = entrada("2", "R1", 100, "2026-06-14");
  const QString hoje = entrada("2", "R2", 50, "2026-06-15");
  const QString taxa = entrada("2", "R3", 97, "2026-06-15", 0, nullptr, "JOAO", "CARTAO");
  const SessaoFinanceiro s = sessao();
  marca(ontem);
  QList<LinhaRecibo> l = LeLinhasRecibo(s, RecnosMarcados(s));
  ASSERT_EQ(l.size(), 1);
  ContaRecibo c = CalculaRecibo(l, 2, 0.33, QDate(2026, 6, 15));
  EXPECT_DOUBLE_EQ(double(TotalRecibo(c.Principal, c.Multa, c.Juros, {}, {}, {})), 102.33);
  EXPECT_EQ(c.Ultima.Documento, QStringLiteral("R1"));
  EXPECT_EQ(c.Ultima.NumeroDocumento, QStringLiteral("CHQ-0001"));
  EXPECT_EQ(c.Ultima.Nf, QStringLiteral("NF1"));
  // The card's 3 % fee grosses the amount up (97 / 0,97).
  marca(hoje);
  marca(taxa);
  l = LeLinhasRecibo(s, RecnosMarcados(s));
  c = CalculaRecibo(l, 2, 0.33, QDate(2026, 6, 15));
  EXPECT_TRUE(c.Varios);
  EXPECT_DOUBLE_EQ(double(c.Principal), 250);
  EXPECT_DOUBLE_EQ(double(c.Multa), 2);
}

// The amount grossed up by its form's fee is taken once at the cent, a half
// cent above: 1,24 at 3,5 % is 1,284974... and 1,28 (through the money's fourth
// place it became 1,2850 and 1,29), the same for a paid amount, and 0,82 at
// 20 % is 1,025 exactly and 1,03 although its double lies below the half.
TEST_F(CprRecibo, TaxaDaFormaArredondadaUmaVezAoCentavo) {
  p.executa("insert into formapag (descricao,administracao,ativo) values ('CARTAO35',3.5,'S'),('CARTAO20',20,'S')");
  const struct {
    const char* forma;
    double previsto, real;
    const char* pago;
    double esperado;
  } casos[] = {
      {"CARTAO35", 1.24, 0, nullptr, 1.28},
      {"CARTAO35", 5.10, 0, nullptr, 5.28},
      {"CARTAO35", 3.17, 3.17, "2026-06-10", 3.28},
      {"CARTAO20", 0.82, 0, nullptr, 1.03},
  };
  const SessaoFinanceiro s = sessao();
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.forma << " " << c.previsto);
    const QByteArray doc = "T" + QByteArray::number(++n);
    const QString recno = entrada(c.pago ? "4" : "2", doc.constData(), c.previsto, "2026-06-20", c.real, c.pago,
                                  "JOAO", c.forma);
    const QList<LinhaRecibo> l = LeLinhasRecibo(s, {recno.toLongLong()});
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(double(c.pago ? l[0].Real : l[0].Previsto), c.esperado);
    EXPECT_EQ(double(CalculaRecibo(l, 0, 0, QDate(2026, 6, 15)).Principal), c.esperado);
  }
}

TEST_F(CprRecibo, ParteProcuradaPelaDirecao) {
  p.executa("update cliente set cpf='111.444.777-35' where fantasia='JOAO'");
  p.executa("update cliente set cgc='11.222.333/0001-81',cpf='' where fantasia='MARIA'");
  p.executa("update fornec set cgc='22.333.444/0001-05' where fantasia='FORNECEDOR X'");
  p.executa("update vendedor set cpf='222.333.444-05' where nome='PEDRO'");
  const SessaoFinanceiro s = sessao();
  const struct {
    const char* nome;
    bool fornecedor, encontrada;
    const char* documento;
  } casos[] = {{"JOAO", false, true, "CPF:111.444.777-35"},
               {"MARIA", false, true, "CNPJ:11.222.333/0001-81"},
               {"D'AVILA", false, true, "CNPJ:"},
               {"NINGUEM", false, false, ""},
               {"FORNECEDOR X", true, true, "CNPJ:22.333.444/0001-05"},
               {"PEDRO", true, true, "CPF:222.333.444-05"},  // an employee, not a supplier
               {"JOAO", true, false, ""}};
  for (const auto& c : casos) {
    const ParteRecibo r = ProcuraParteRecibo(s, QString::fromUtf8(c.nome), c.fornecedor);
    EXPECT_EQ(r.Encontrada, c.encontrada) << c.nome;
    EXPECT_EQ(r.Documento, QString::fromUtf8(c.documento)) << c.nome;
  }
}

// Suppliers and employees of one name in two shops, FILIAL's entered first:
// the receipt of an entry prints the document of its own company's party, else
// of the first entered.
TEST_F(CprRecibo, ParteDaEmpresaDoLancamento) {
  p.executa("delete from fornec where fantasia='FORNECEDOR X'");
  p.executa("insert into fornec (fantasia,empresa,cgc) values ('FORNECEDOR X','FILIAL','11.111.111/0001-11'),"
            "('FORNECEDOR X','LOJA','22.222.222/0001-22')");
  p.executa("delete from vendedor where nome='PEDRO'");
  p.executa("insert into vendedor (nome,apelido,empresa,cpf) values ('PEDRO','PEDRO2','FILIAL','111.111.111-11'),"
            "('PEDRO','PEDRO','LOJA','222.222.222-22')");
  const SessaoFinanceiro s = sessao();
  const struct {
    const char *nome, *empresa, *documento;
  } casos[] = {{"FORNECEDOR X", "LOJA", "CNPJ:22.222.222/0001-22"},
               {"FORNECEDOR X", "FILIAL", "CNPJ:11.111.111/0001-11"},
               {"FORNECEDOR X", "OUTRA", "CNPJ:11.111.111/0001-11"},
               {"PEDRO", "LOJA", "CPF:222.222.222-22"},
               {"PEDRO", "FILIAL", "CPF:111.111.111-11"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + "/" + c.empresa);
    EXPECT_EQ(ProcuraParteRecibo(s, c.nome, true, c.empresa).Documento, c.documento);
  }
}

TEST_F(CprRecibo, ImpressaoBaixaEGuardaOCheque) {
  const QString r1 = entrada("2", "R1", 100, "2026-06-14");
  const QString r2 = entrada("B", "R2", 40, "2026-06-20");  // a legacy open receivable
  const QString r3 = entrada("4", "R3", 30, "2026-06-01", 30, "2026-06-02");
  p.executa("update recpag set operador='ZE'");
  for (const QString& m : {r1, r2, r3}) marca(m);
  const SessaoFinanceiro s = sessao();
  PedidoRecibo pr;
  pr.Marcas = RecnosMarcados(s);
  pr.Cheque = QStringLiteral("CH 777");
  pr.Multa = 2;
  pr.Juros = 0.33;
  // Unticked: only the cheque number of the open rows.
  ResultadoRecibo r = GravaRecibo(s, pr);
  EXPECT_TRUE(r.Erro.isEmpty());
  EXPECT_EQ(r.Baixados, 0);
  EXPECT_EQ(linha("R1"), "2|0.00|-|CH 777|ZE|NORMAL|NÃO");
  EXPECT_EQ(linha("R3"), "4|30.00|2026-06-02|CHQ-0001|ZE|NORMAL|NÃO");
  // Ticked: settled today with fine and daily interest, by the operator.
  pr.Baixar = true;
  pr.Cheque = QStringLiteral("CH 778");
  r = GravaRecibo(s, pr);
  EXPECT_TRUE(r.Erro.isEmpty());
  EXPECT_EQ(r.Baixados, 2);
  EXPECT_EQ(linha("R1"), "4|102.33|2026-06-15|CH 778|ANA|NORMAL|NÃO");
  EXPECT_EQ(linha("R2"), "4|40.00|2026-06-15|CH 778|ANA|NORMAL|NÃO");
  EXPECT_EQ(linha("R3"), "4|30.00|2026-06-02|CHQ-0001|ZE|NORMAL|NÃO");
  const QStringList log = linhas("select detalhe from lg062026 where operacao='Baixa Pagamento' order by recno");
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].endsWith("Baixa via Recibo, Registro=" + r1 + " Cliente=JOAO")) << log[0].toStdString();
  EXPECT_TRUE(log[1].endsWith("Baixa via Recibo, Registro=" + r2 + " Cliente=JOAO")) << log[1].toStdString();
}

// Three slips of JOAO (own numbers 101, 102, 103) on one receipt that opens
// showing the last one's number: printed with that number untouched, each keeps
// its own, settled or not (they were all given 103, so the bank's return of 101
// and 102 found no title and that of 103 found three); with a number typed or
// cleared on the receipt, every open one takes it.
TEST_F(CprRecibo, ChequeNaoDigitadoDeixaONumeroDeCadaLinha) {
  const struct {
    bool baixar;
    const char* cheque;
    const char* numeros;
  } casos[] = {{false, "103", "101,102,103"},
               {true, "103", "101,102,103"},
               {false, "CH 5", "CH 5,CH 5,CH 5"},
               {true, "", ",,"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.baixar ? "baixa " : "") + c.cheque);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    int n = 101;
    for (const char* d : {"R1", "R2", "R3"}) {
      marca(entrada("2", d, 100, "2026-06-20"));
      p.executa(QStringLiteral("update recpag set numerodocumento='%1' where documento='%2'").arg(n++).arg(QLatin1String(d)));
    }
    const SessaoFinanceiro s = sessao();
    PedidoRecibo pr;
    pr.Marcas = RecnosMarcados(s);
    pr.Lidas = LeLinhasRecibo(s, pr.Marcas);
    ASSERT_EQ(CalculaRecibo(pr.Lidas, 0, 0, QDate(2026, 6, 15)).Ultima.NumeroDocumento, QStringLiteral("103"));
    pr.ChequeLido = QStringLiteral("103");
    pr.Cheque = QString::fromUtf8(c.cheque);
    pr.Baixar = c.baixar;
    const ResultadoRecibo r = GravaRecibo(s, pr);
    EXPECT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(r.Baixados, c.baixar ? 3 : 0);
    EXPECT_EQ(valor("select group_concat(numerodocumento order by documento) from recpag"), QString::fromUtf8(c.numeros));
  }
}

TEST_F(CprRecibo, FalhaNaImpressaoNaoBaixaNada) {
  cadaComando(
      [this] {
        marca(entrada("2", "R1", 100, "2026-06-14"));
        marca(entrada("2", "R2", 50, "2026-06-10"));
      },
      [this] {
        const SessaoFinanceiro s = sessao();
        PedidoRecibo pr;
        pr.Marcas = RecnosMarcados(s);
        pr.Baixar = true;
        pr.Cheque = QStringLiteral("CH 1");
        pr.Multa = 2;
        return GravaRecibo(s, pr).Erro;
      },
      4);
}

// ---- One cheque for several documents

PedidoBaixaUnica pedidoCheque(const char* Tipo = "1") {
  PedidoBaixaUnica pu;
  pu.TipoConta = QLatin1String(Tipo);
  pu.Valor = Currency(150);
  pu.Fornecedor = QStringLiteral("FORNECEDOR X");
  pu.Cheque = QStringLiteral("000123");
  pu.CustoPrincipal = QStringLiteral("DESPESAS");
  pu.CustoSecundario = QStringLiteral("ALUGUEL");
  pu.Forma = QStringLiteral("BOLETO");
  pu.Conta = QStringLiteral("BANCO 1");
  pu.Empresa = QStringLiteral("LOJA");
  pu.Pagamento = QDate(2026, 6, 18);
  pu.Documentos = QStringLiteral(" A1 A2");
  return pu;
}

TEST_F(CprRecibo, UmChequeParaVariosDocumentos) {
  const QString a1 = entrada("1", "A1", 100, "2026-06-20", 0, nullptr, "FORNECEDOR X");
  const QString a2 = entrada("3", "A2", 50, "2026-06-20", 50, "2026-06-05", "FORNECEDOR X");
  entrada("1", "A3", 70, "2026-06-20", 0, nullptr, "FORNECEDOR X");  // not marked
  marca(a1);
  marca(a2);
  const SessaoFinanceiro s = sessao();
  QString condicoes = QStringLiteral("(recpag.tipo='1')");
  const ResultadoBaixaUnica r = GravaBaixaUnica(s, pedidoCheque(), condicoes);
  ASSERT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(r.Documento, QStringLiteral("DC-00000001/a0-D"));
  EXPECT_EQ(valor("select concat_ws('|',recno,tipo,round(valorprevisto,2),round(valorreal,2),datapagamento,"
                  "datadocumento,datavencimento,numerodocumento,clienteconta,cliente,historico,conciliado,operador) "
                  "from recpag where tipolancamento='DISTRIBUIDOR'"),
            QString::number(r.Recno) +
                "|3|150.00|150.00|2026-06-18|2026-06-15|2026-06-18|000123|BANCO 1|FORNECEDOR X|Ref:  A1 A2|NÃO|ANA");
  EXPECT_EQ(linha("A1"), "3|100.00|2026-06-18|Ref.DC-00000001/a0-D|ANA|DISTRIBUIDO|NÃO");
  EXPECT_EQ(linha("A2"), "3|50.00|2026-06-05|Ref.DC-00000001/a0-D|ANA|DISTRIBUIDO|NÃO");
  EXPECT_EQ(linha("A3"), "1|0.00|-|CHQ-0001|-|NORMAL|NÃO");
  EXPECT_TRUE(marcas().isEmpty());
  EXPECT_EQ(condicoes, "(recpag.tipo='1') or recno='" + QString::number(r.Recno) + "' or recno='" + a1 +
                           "' or recno='" + a2 + "'");
  const QStringList log = linhas("select detalhe from lg062026 where operacao='Cheque Multiplo'");
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith("Documento=DC-00000001/a0-D Cheque:000123 Histórico  A1 A2")) << log[0].toStdString();

  // Commissions take kind 6, reconciled when asked.
  const QString c1 = entrada("5", "C1", 10, "2026-06-20", 0, nullptr, "PEDRO");
  marca(c1);
  PedidoBaixaUnica pc = pedidoCheque("5");
  pc.Valor = Currency(10);
  pc.Fornecedor = QStringLiteral("PEDRO");
  pc.Conciliado = true;
  ASSERT_TRUE(GravaBaixaUnica(s, pc, condicoes).Erro.isEmpty());
  EXPECT_EQ(linha("C1"), "6|10.00|2026-06-18|Ref.DC-00000002/a0-D|ANA|DISTRIBUIDO|SIM");
  EXPECT_EQ(valor("select concat_ws('|',tipo,conciliado) from recpag where documento='DC-00000002/a0-D'"), "6|SIM");
}

// The payment with one cheque consumes the workstation's marks: its marked
// payables lose the grouping mark with their table (a stamp "D" behind it
// stays), where they kept "Z" for good once the table was empty and every
// workstation's "Agrupar" listed them first; a row another workstation
// marked keeps its mark.
TEST_F(CprRecibo, ChequeParaVariosDocumentosEncerraAsMarcasDaEstacao) {
  const QString a1 = entrada("1", "A1", 100, "2026-06-20", 0, nullptr, "FORNECEDOR X");
  const QString a2 = entrada("1", "A2", 50, "2026-06-20", 0, nullptr, "FORNECEDOR X");
  entrada("1", "B1", 70, "2026-06-20", 0, nullptr, "FORNECEDOR X");
  p.executa("update recpag set anexado=case documento when 'A2' then 'ZD' else 'Z' end");
  marca(a1);
  marca(a2);
  QString condicoes = QStringLiteral("(recpag.tipo='1')");
  ASSERT_TRUE(GravaBaixaUnica(sessao(), pedidoCheque(), condicoes).Erro.isEmpty());
  EXPECT_EQ(linhas("select concat(documento,':',anexado) from recpag where documento in ('A1','A2','B1') "
                   "order by documento"),
            (QStringList{"A1:", "A2:D", "B1:Z"}));
  EXPECT_TRUE(marcas().isEmpty());
}

TEST_F(CprRecibo, ChequeRecusadoAntesDeGravar) {
  empresas({QStringLiteral("LOJA")});
  p.executa("update conta set tipo='I' where clienteconta='CAIXA'");
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 2','N')");
  p.executa("delete from indica");
  p.executa("insert into indica (indicacao) values ('RADIO')");
  p.executa("update vendedor set demissao='2026-01-01' where nome='PAULO'");
  const SessaoFinanceiro s = sessao();
  const QStringList destinos = DestinosBaixaUnica(s);
  EXPECT_EQ(destinos.first(), QString());
  for (const char* d : {"FORNECEDOR X", "PEDRO", "RADIO"}) EXPECT_TRUE(destinos.contains(QLatin1String(d))) << d;
  EXPECT_FALSE(destinos.contains(QStringLiteral("PAULO")));
  const struct {
    std::function<void(PedidoBaixaUnica&)> muda;
    const char* controle;
  } casos[] = {
      {[](PedidoBaixaUnica& x) { x.Pagamento = {}; }, "ChequeDataPagamento"},
      {[](PedidoBaixaUnica& x) { x.Fornecedor = QStringLiteral("QUALQUER"); }, "ChequeFornecedor"},
      {[](PedidoBaixaUnica& x) { x.Fornecedor = QStringLiteral("PAULO"); }, "ChequeFornecedor"},  // dismissed
      {[](PedidoBaixaUnica& x) { x.Cheque = QStringLiteral("  "); }, "ChequeCartao"},
      {[](PedidoBaixaUnica& x) { x.Forma.clear(); }, "ChequeFormaPagamento"},
      {[](PedidoBaixaUnica& x) { x.Conta.clear(); }, "ChequeConta"},
      {[](PedidoBaixaUnica& x) { x.Empresa.clear(); }, "EmpresaChequeCb"},
      {[](PedidoBaixaUnica& x) { x.CustoPrincipal.clear(); }, ""},  // the option is off
      {[](PedidoBaixaUnica& x) { x.Fornecedor = QStringLiteral("RADIO"); }, ""},
      // Typed, not chosen: what the dialog's lists do not offer is refused.
      {[](PedidoBaixaUnica& x) { x.Forma = QStringLiteral("BOLETOS"); }, "ChequeFormaPagamento"},
      {[](PedidoBaixaUnica& x) { x.CustoPrincipal = QStringLiteral("DESPESA"); }, "ChequeCustoPrincipal"},
      {[](PedidoBaixaUnica& x) { x.CustoPrincipal = QStringLiteral("VENDAS"); }, "ChequeCustoPrincipal"},  // revenue
      {[](PedidoBaixaUnica& x) { x.CustoPrincipal = QStringLiteral("GERAL"); }, ""},
      {[](PedidoBaixaUnica& x) { x.CustoSecundario = QStringLiteral("ALUGUÉIS"); }, "ChequeCustoSecundario"},
      {[](PedidoBaixaUnica& x) { x.CustoSecundario = QStringLiteral("MERCADORIAS"); }, "ChequeCustoSecundario"},
      {[](PedidoBaixaUnica& x) { x.CustoSecundario.clear(); }, ""},
      {[](PedidoBaixaUnica& x) { x.Conta = QStringLiteral("BANCO 9"); }, "ChequeConta"},
      {[](PedidoBaixaUnica& x) { x.Conta = QStringLiteral("BANCO 2"); }, "ChequeConta"},  // inactive
      {[](PedidoBaixaUnica& x) { x.Conta = QStringLiteral("CAIXA"); }, "ChequeConta"},    // investment
      {[](PedidoBaixaUnica& x) { x.Empresa = QStringLiteral("FILIAL"); }, "EmpresaChequeCb"},  // not seen
      {[](PedidoBaixaUnica& x) { x.Empresa = QStringLiteral("OUTRA"); }, "EmpresaChequeCb"},
  };
  for (const auto& c : casos) {
    PedidoBaixaUnica x = pedidoCheque();
    c.muda(x);
    EXPECT_EQ(ConfereBaixaUnica(s, x, destinos).Controle, QLatin1String(c.controle)) << c.controle;
  }
  // An impossible payment date is told as every date field of the program tells it.
  PedidoBaixaUnica semData = pedidoCheque();
  semData.Pagamento = {};
  EXPECT_EQ(ConfereBaixaUnica(s, semData, destinos).Mensagem,
            s.Apelido() + QStringLiteral(" a data do pagamento está Incorreta, por favor Verifique."));
  opcao("principalobrigap", true);
  PedidoBaixaUnica x = pedidoCheque();
  x.CustoPrincipal.clear();
  const SessaoFinanceiro s2 = sessao();
  EXPECT_EQ(ConfereBaixaUnica(s2, x, destinos).Mensagem, QStringLiteral("Centro de Resultado não pode Ficar em Branco !!!"));
  PedidoBaixaUnica digitada = pedidoCheque();
  digitada.Conta = QStringLiteral("BANCO 9");
  EXPECT_EQ(ConfereBaixaUnica(s2, digitada, destinos).Mensagem,
            QStringLiteral("A conta do Cheque [BANCO 9] não está cadastrada ou não está ativa, escolha uma da lista !!!"));
}

TEST_F(CprRecibo, FalhaNoChequeNaoMudaNadaEGuardaAsMarcas) {
  QString condicoes;
  cadaComando(
      [this] {
        p.executa("update contador set NumDocumento=0");
        marca(entrada("1", "A1", 100, "2026-06-20", 0, nullptr, "FORNECEDOR X"));
        marca(entrada("3", "A2", 50, "2026-06-20", 50, "2026-06-05", "FORNECEDOR X"));
      },
      [&] {
        condicoes = QStringLiteral("x");
        const ResultadoBaixaUnica r = GravaBaixaUnica(sessao(), pedidoCheque(), condicoes);
        if (!r.Erro.isEmpty()) {
          EXPECT_EQ(condicoes, QStringLiteral("x"));
        }
        return r.Erro;
      },
      5);
}

// ---- Two workstations

// a0 and 12 read the same payables; 12 pays or changes them first. a0's cheque,
// made of what it read, is refused naming the row, and nothing of it is written.
TEST_F(CprRecibo, ChequeDeOutraEstacaoPrimeiroRecusaOSegundo) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    std::function<void(const SessaoFinanceiro&, const QList<SituacaoLancamento>&)> outra;
    const char* recusa;
  } casos[] = {
      {"12 pagou com outro cheque",
       [](const SessaoFinanceiro& s12, const QList<SituacaoLancamento>& l) {
         PedidoBaixaUnica pu = pedidoCheque();
         pu.Cheque = QStringLiteral("000999");
         pu.Lidas = l;
         QString c;
         ASSERT_TRUE(GravaBaixaUnica(s12, pu, c).Erro.isEmpty());
       },
       "o lançamento [A1] foi baixado ou alterado em outra estação (agora: tipo 3, DISTRIBUIDO, pago R$ 100,00 em "
       "18/06/2026, conta BANCO 1, BOLETO); nada foi gravado !!!"},
      {"12 aumentou um valor",
       [&](const SessaoFinanceiro&, const QList<SituacaoLancamento>&) {
         e.B.executa("update recpag set valorprevisto=80 where documento='A2'");
       },
       "o valor previsto do lançamento [A2] foi alterado em outra estação de R$ 50,00 para R$ 80,00"},
      {"12 excluiu um", [&](const SessaoFinanceiro&, const QList<SituacaoLancamento>&) {
         e.B.executa("delete from recpag where documento='A2'");
       },
       "o lançamento [A2] foi excluído em outra estação"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("update contador set NumDocumento=0");
    const QString a1 = entrada("1", "A1", 100, "2026-06-20", 0, nullptr, "FORNECEDOR X");
    const QString a2 = entrada("1", "A2", 50, "2026-06-20", 0, nullptr, "FORNECEDOR X");
    const SessaoFinanceiro sa0 = sessao(e.A), s12 = sessao(e.B);
    const auto le = [&](const SessaoFinanceiro& s) {
      return QList<SituacaoLancamento>{LeSituacaoLancamento(s.Rede, a1.toLongLong()),
                                       LeSituacaoLancamento(s.Rede, a2.toLongLong())};
    };
    const QList<SituacaoLancamento> deA0 = le(sa0);
    c.outra(s12, le(s12));
    const QStringList antes = retrato();
    PedidoBaixaUnica pu = pedidoCheque();
    pu.Lidas = deA0;
    QString condicoes = QStringLiteral("x");
    const ResultadoBaixaUnica r = GravaBaixaUnica(sa0, pu, condicoes);
    EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.recusa))) << r.Erro.toStdString();
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(condicoes, QStringLiteral("x"));
  }
}

// a0's cheque passed the dialog's check (and may be printing) when 12 deletes,
// disables or moves to the revenue side the form, account, centre or plan it
// names, or renames or deletes its company or its destination: the payment is
// refused naming it, and nothing of it is written.
TEST_F(CprRecibo, ChequeComCadastroMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *recusa;
  } casos[] = {
      {"update formapag set descricao='BOLETO X' where descricao='BOLETO'",
       "update formapag set descricao='BOLETO' where descricao='BOLETO X'",
       "a forma de pagamento [BOLETO] foi excluída ou alterada em outra estação: nada foi gravado !!!"},
      {"update conta set ativa='N' where clienteconta='BANCO 1'", "update conta set ativa='S' where clienteconta='BANCO 1'",
       "a conta [BANCO 1] foi excluída ou desativada em outra estação: nada foi gravado !!!"},
      {"update ccustop set tipox='R' where descricao='DESPESAS'", "update ccustop set tipox='D' where descricao='DESPESAS'",
       "Centro de Resultado [DESPESAS] não está cadastrado para despesas (excluído ou alterado em outra estação): nada "
       "foi gravado !!!"},
      {"update ccustos set descricao='ALUGUEL X' where descricao='ALUGUEL'",
       "update ccustos set descricao='ALUGUEL' where descricao='ALUGUEL X'",
       "Plano de Contas [ALUGUEL] não está cadastrado para despesas (excluído ou alterado em outra estação): nada foi "
       "gravado !!!"},
      // The cheque's company renamed or deleted: no cheque under a name no
      // company bears.
      {"update empresa set descricao='MATRIZ' where descricao='LOJA'",
       "update empresa set descricao='LOJA' where descricao='MATRIZ'",
       "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"},
      {"delete from empresa where descricao='LOJA'", "insert into empresa (descricao,ativo) values ('LOJA','S')",
       "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"},
      // Its destination, picked from the suppliers, sellers and referrers the
      // dialog listed, renamed or deleted: no cheque to a name no register holds.
      {"update fornec set fantasia='FORNECEDOR Y' where fantasia='FORNECEDOR X'",
       "update fornec set fantasia='FORNECEDOR X' where fantasia='FORNECEDOR Y'",
       "o destino do cheque [FORNECEDOR X] foi excluído ou alterado em outra estação: nada foi gravado !!!"},
      {"delete from fornec where fantasia='FORNECEDOR X'",
       "insert into fornec (fantasia,empresa) values ('FORNECEDOR X','LOJA')",
       "o destino do cheque [FORNECEDOR X] foi excluído ou alterado em outra estação: nada foi gravado !!!"},
  };
  empresas({QStringLiteral("LOJA")});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    p.executa("delete from recpag");
    const QString a1 = entrada("1", "A1", 100, "2026-06-20", 0, nullptr, "FORNECEDOR X");
    const SessaoFinanceiro sa0 = sessao(e.A);
    PedidoBaixaUnica pu = pedidoCheque();
    pu.Lidas = {LeSituacaoLancamento(sa0.Rede, a1.toLongLong())};
    ASSERT_FALSE(ConfereBaixaUnica(sa0, pu, DestinosBaixaUnica(sa0)).Recusado());
    e.B.executa(QString::fromUtf8(c.muda));
    const QStringList antes = retrato();
    QString condicoes = QStringLiteral("x");
    const ResultadoBaixaUnica r = GravaBaixaUnica(sa0, pu, condicoes);
    EXPECT_EQ(r.Erro, QString::fromUtf8(c.recusa));
    EXPECT_EQ(retrato(), antes);
    e.B.executa(QString::fromUtf8(c.desfaz));
  }
}

// The receipt read its rows at a0; 12 paid one since: a0's receipt that
// settles them is refused and settles nothing.
TEST_F(CprRecibo, ReciboComLancamentoPagoEmOutraEstacaoNaoBaixa) {
  DuasEstacoes e(p.amb);
  const QString r1 = entrada("2", "R1", 100, "2026-06-14");
  const QString r2 = entrada("2", "R2", 50, "2026-06-10");
  reciboRecusadoDepoisDe12(e, {r1.toLongLong(), r2.toLongLong()}, true,
                           "update recpag set tipo='4',valorreal=50,datapagamento='2026-06-15' where documento='R2'",
                           "R2");
}

// The receipt read an open row and a paid one at a0; 12 changed one value the
// receipt decides on since (the paid amount it prints, the form whose fee
// grosses the amounts, the original amount, the kind, the customer): the
// receipt is refused, naming the row, and writes nothing.
TEST_F(CprRecibo, ReciboComValorDecididoAlteradoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* alteracao;
    const char* documento;
  } casos[] = {
      {"valor pago", "update recpag set valorreal=55 where documento='R2'", "R2"},
      {"forma", "update recpag set formapagamento='DINHEIRO' where documento='R1'", "R1"},
      {"valor original", "update recpag set valororiginal=110 where documento='R1'", "R1"},
      {"tipo", "update recpag set tipo='8' where documento='R1'", "R1"},
      {"cliente", "update recpag set cliente='MARIA' where documento='R1'", "R1"},
  };
  for (const auto& c : casos) {
    for (const bool baixar : {true, false}) {
      SCOPED_TRACE(std::string(c.nome) + (baixar ? " baixando" : " só o cheque"));
      p.executa("delete from recpag");
      const QString r1 = entrada("2", "R1", 100, "2026-06-14");
      const QString r2 = entrada("4", "R2", 50, "2026-06-10", 52, "2026-06-10");
      reciboRecusadoDepoisDe12(e, {r1.toLongLong(), r2.toLongLong()}, baixar, c.alteracao, c.documento);
    }
  }
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// ---- The service order of a receivable

class CprNfse : public CprRecibo {
public:
  void SetUp() override {
    CprRecibo::SetUp();
    for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from estoque where codigo='SRV01'");
    p.executa("insert into estoque (codigo,empresa,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal) "
              "values ('SRV01','LOJA','MANUTENCAO','Manutenção mensal',5,'UN','090','00000000')");
  }
  QStringList estado() const {
    QStringList r = linhas("select concat_ws('|',numero,cliente,placa,round(total,2),tipo,operador) from os");
    r << linhas("select concat_ws('|',numero,codigo,descricao,round(qtde,2),round(precovenda,2),round(total,2),round(iss),"
                "unidade) from osdet");
    r << linhas("select concat_ws('|',recno,coalesce(documentoauxiliar,'-')) from recpag order by recno");
    return r;
  }
};

TEST_F(CprNfse, OrdemItemELigacaoUmaVez) {
  const SessaoFinanceiro s = sessao();
  ServicoNfse sv;
  p.executa("update configveltrane set CprNfeServicoCodigoServico=''");
  EXPECT_TRUE(LeServicoNfse(s, QStringLiteral("LOJA"), sv).contains(QStringLiteral("não foi configurado qual o código do serviço")));
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV99'");
  EXPECT_TRUE(LeServicoNfse(s, QStringLiteral("LOJA"), sv).endsWith(QStringLiteral("[SRV99] no cadastro de estoque !!!")));
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV01'");
  // Another company's row of the code, entered first, is not the company's service.
  p.executa("delete from estoque where codigo='SRV01'");
  p.executa("insert into estoque (codigo,empresa,descricao,iss,unidade) values ('SRV01','CENTRO','CONSULTORIA',2,'HR')");
  p.executa("insert into estoque (codigo,empresa,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal) "
            "values ('SRV01','LOJA','MANUTENCAO','Manutenção mensal',5,'UN','090','00000000')");
  ASSERT_EQ(LeServicoNfse(s, QStringLiteral("LOJA"), sv), QString());
  EXPECT_EQ(sv.Descricao, QStringLiteral("MANUTENCAO"));
  EXPECT_EQ(sv.Iss, 5);
  EXPECT_EQ(sv.Unidade, QStringLiteral("UN"));

  const qint64 recno = entrada("2", "R1", 120, "2026-06-20").toLongLong();
  const ResultadoOrdemServico r = GeraOrdemServico(s, recno, sv);
  ASSERT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
  ASSERT_TRUE(r.Numero.startsWith(QStringLiteral("OS"))) << r.Numero.toStdString();
  EXPECT_EQ(estado(), (QStringList{r.Numero + "|JOAO|R1|120.00|0|ANA",
                                   r.Numero + "|SRV01|MANUTENCAO|1.00|120.00|120.00|5|UN",
                                   QString::number(recno) + "|" + r.Numero}));
  // The second press gives the same order and writes nothing.
  const QStringList antes = estado();
  EXPECT_EQ(OrdemServicoDaEntrada(s, recno), r.Numero);
  EXPECT_EQ(GeraOrdemServico(s, recno, sv).Numero, r.Numero);
  EXPECT_EQ(estado(), antes);
  // A settled entry takes its paid value.
  const qint64 pago = entrada("4", "R2", 120, "2026-06-20", 118.5, "2026-06-10").toLongLong();
  const ResultadoOrdemServico r2 = GeraOrdemServico(s, pago, sv);
  EXPECT_EQ(valor("select round(total,2) from os where numero='" + r2.Numero + "'"), "118.50");
}

// 12 makes the entry's order while a0, which found none, is about to make
// it: a0 takes 12's order and makes no second one.
TEST_F(CprNfse, OrdemFeitaEmOutraEstacaoNaoSeRepete) {
  DuasEstacoes e(p.amb);
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV01'");
  ServicoNfse sv;
  ASSERT_EQ(LeServicoNfse(sessao(), QStringLiteral("LOJA"), sv), QString());
  const QString recno = entrada("2", "R1", 120, "2026-06-20");
  // 12 writes its order on its own connection once a0's posting has begun.
  bool de12 = false;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    if (!de12) {
      de12 = true;
      e.B.executa("insert into os (numero,cliente,total) values ('OS-00000009','JOAO',120)");
      e.B.executa("update recpag set documentoauxiliar='OS-00000009' where recno=" + recno);
    }
    return 0;
  });
  const ResultadoOrdemServico r = GeraOrdemServico(sessao(), recno.toLongLong(), sv);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(de12);
  EXPECT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
  EXPECT_EQ(r.Numero, QStringLiteral("OS-00000009"));
  EXPECT_EQ(valor("select group_concat(numero) from os"), QStringLiteral("OS-00000009"));
  EXPECT_EQ(valor("select count(*) from osdet"), QStringLiteral("0"));
}

// a0 reads the service for the entry's company as listed (LOJA) and asks; 12
// meanwhile moves the entry to CENTRO, or changes or deletes LOJA's service
// row. The order takes the service as the entry's company registers it when
// the order is written, or is refused with nothing written.
TEST_F(CprNfse, ServicoDaEmpresaComoGravadaAoGerar) {
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV01'");
  p.executa("insert into estoque (codigo,empresa,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal) "
            "values ('SRV01','CENTRO','CONSULTORIA','Consultoria',2,'HR','040','11111111')");
  const struct {
    const char* caso;
    const char* de12;
    const char* item;  // the order's item, empty when refused
    const char* erro;
  } casos[] = {
      {"entrada passada a outra empresa", "update recpag set empresa='CENTRO' where documento='R1'",
       "|SRV01|CONSULTORIA|1.00|120.00|120.00|2|HR", nullptr},
      {"servico alterado", "update estoque set iss=3,unidade='MES' where codigo='SRV01' and empresa='LOJA'",
       "|SRV01|MANUTENCAO|1.00|120.00|120.00|3|MES", nullptr},
      {"servico excluido", "delete from estoque where codigo='SRV01' and empresa='LOJA'", "",
       "o serviço configurado [SRV01] não está no cadastro de estoque da empresa [LOJA]"},
  };
  DuasEstacoes e(p.amb);
  const SessaoFinanceiro sa0 = sessao(e.A);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("delete from recpag");
    p.executa("delete from estoque where codigo='SRV01' and empresa='LOJA'");
    p.executa("insert into estoque (codigo,empresa,descricao,detalhada,iss,unidade,tributaria,classificacaofiscal) "
              "values ('SRV01','LOJA','MANUTENCAO','Manutenção mensal',5,'UN','090','00000000')");
    const QString recno = entrada("2", "R1", 120, "2026-06-20");
    ServicoNfse sv;
    ASSERT_EQ(LeServicoNfse(sa0, QStringLiteral("LOJA"), sv), QString());
    e.B.executa(QLatin1String(c.de12));
    const ResultadoOrdemServico r = GeraOrdemServico(sa0, recno.toLongLong(), sv);
    if (c.erro) {
      EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.erro))) << r.Erro.toStdString();
      EXPECT_TRUE(r.Numero.isEmpty());
      EXPECT_EQ(estado(), QStringList{recno + "|-"});
    } else {
      ASSERT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
      EXPECT_EQ(valor("select concat_ws('|',numero,codigo,descricao,round(qtde,2),round(precovenda,2),round(total,2),"
                      "round(iss),unidade) from osdet"),
                QString(r.Numero + QLatin1String(c.item)));
    }
  }
}

TEST_F(CprNfse, FalhaNaoDeixaOrdemNemLigacao) {
  p.executa("update configveltrane set CprNfeServicoCodigoServico='SRV01'");
  ServicoNfse sv;
  ASSERT_EQ(LeServicoNfse(sessao(), QStringLiteral("LOJA"), sv), QString());
  QStringList comandos;
  const qint64 recno = entrada("2", "R1", 120, "2026-06-20").toLongLong();
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    comandos << Sql;
    return 0;
  });
  ASSERT_TRUE(GeraOrdemServico(sessao(), recno, sv).Erro.isEmpty());
  kv::teste::defineFalhaLancamento({});
  ASSERT_GE(comandos.size(), 3);
  for (int k = 0; k < comandos.size(); ++k) {
    SCOPED_TRACE(comandos[k].toStdString());
    p.executa("update recpag set documentoauxiliar=''");
    for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    const QStringList antes = estado();
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return n++ == k ? 1146 : 0; });
    const ResultadoOrdemServico r = GeraOrdemServico(sessao(), recno, sv);
    kv::teste::defineFalhaLancamento({});
    // All or nothing: a failure the routines below tolerate may still end in
    // a whole order; never a header without its item or its link.
    if (r.Erro.isEmpty()) {
      ASSERT_FALSE(r.Numero.isEmpty());
      EXPECT_EQ(estado().size(), 3);
      EXPECT_EQ(OrdemServicoDaEntrada(sessao(), recno), r.Numero);
    } else {
      EXPECT_TRUE(r.Numero.isEmpty());
      EXPECT_EQ(estado(), antes);
    }
  }
}

}  // namespace
}  // namespace kvtest
