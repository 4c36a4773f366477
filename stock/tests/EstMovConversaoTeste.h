#pragma once
// The fixture of the conversion and cancellation tests: the movement tests'
// schema and session, the stock routines' type lists, products of LOJA, and
// helpers to write a document with its items, to run a conversion and to take
// a picture of every table a conversion or a cancellation writes.
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovCancelaRegras.h"
#include "stock/EstMovConverterRegras.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {

class ConversaoTeste : public EstMovTeste {
public:
  void SetUp() override {
    EstMovTeste::SetUp();
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
    for (const char* t : {"estoque", "unidade", "serie", "seriecp", "serievn", "grademovimento", "caixa", "danfe",
                          "natureza", "kitprima", "saldohst", "tributo", "tribpiscofins"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','UN',1)");
    produto("A", 10);
    produto("B", 10);
    produto("S", 0, "tipoproduto='Serviço'");
    // Each release names what it releases in its detail, which its log writes;
    // no text is preset for the releaser.
    DefineLiberacaoSupervisorSessao([this](const SessaoCaixa*, const QString& Titulo, const QString&,
                                           const QString& Mensagem, quint8, int, double, const QString& Detalhe) {
      EXPECT_EQ(Mensagem, QString()) << Titulo.toStdString();
      EXPECT_NE(Detalhe, QString()) << Titulo.toStdString();
      liberacoes << Titulo;
      return libera;
    });
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    DefineLiberacaoSupervisor(nullptr);
  }

  void produto(const QString& Codigo, double Saldo, const QString& Extra = QString()) {
    p.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda,"
                             "precocompra,reservado) values ('LOJA','%1','Produto %1','UN',%2,'Produto','S',10,4,0)")
                  .arg(Codigo)
                  .arg(Saldo));
    if (!Extra.isEmpty()) p.executa(QStringLiteral("update estoque set %1 where codigo='%2'").arg(Extra, Codigo));
  }
  QString saldo(const QString& Codigo) const {
    return valor(QStringLiteral("select concat(saldo+0e0) from estoque where codigo='%1'").arg(Codigo));
  }
  // A document of the test's company with items "codigo:qtde:preco[:col=v;col=v]".
  QString documento(const QString& Tabela, const QString& Numero, const QString& Tipo, const QStringList& Itens,
                    const QString& Extra = QString(), const QString& Cliente = QStringLiteral("JOSE")) {
    const QString recno = cabecalho(Tabela, Numero, Tipo, Cliente, 0, Extra);
    const QString det = Tabela == u"os" ? QStringLiteral("osdet") : QStringLiteral("vendadet");
    for (const QString& i : Itens) {
      const QStringList c = i.split(u':');
      p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo,unidade,"
                               "data) values ('LOJA','%2','%3','Produto %3',%4,%5,%4*%5,'%6','UN','2024-03-10')")
                    .arg(det, Numero, c[0], c[1], c[2], Tipo));
      if (c.size() > 3)
        p.executa(QStringLiteral("update %1 set %2 where recno=(select m from (select max(recno) m from %1) x)")
                      .arg(det, QString(c[3]).replace(u';', u',')));
    }
    p.executa(QStringLiteral("update %1 set total=(select coalesce(sum(total),0) from %2 where numero='%3') where "
                             "recno=%4")
                  .arg(Tabela, det, Numero, recno));
    return recno;
  }
  // The request the movement screen would make for the document.
  PedidoConversao pedido(const QString& Tabela, const QString& Recno, const QString& TipoNome,
                         const QString& Cliente = QStringLiteral("JOSE")) {
    PedidoConversao r;
    r.Recno = Recno.toLongLong();
    r.Tabela = Tabela;
    r.TipoOrigem = TipoNome;
    const QString numero = valor(QStringLiteral("select numero from %1 where recno=%2").arg(Tabela, Recno));
    r.Itens.Sql = QStringLiteral("select * from ") + (Tabela == u"os" ? "osdet" : "vendadet") +
                  QStringLiteral(" where numero=:numero and empresa=:empresa order by recno");
    r.Itens.Parametros = {{"numero", numero}, {"empresa", "LOJA"}};
    r.Cliente = Cliente;
    return r;
  }
  ResultadoConversao converte(const PedidoConversao& P, const QString& Conversao,
                              const std::function<void(OpcoesConversao&)>& Ajuste = {}) {
    OpcoesConversao o;
    o.Conversao = Conversao;
    if (Ajuste) Ajuste(o);
    ConversaoMovimento c(s, P);
    return c.Executa(o);
  }
  // A document of one line converted in part: the conversion, the source's
  // type name, header table and type code, its number and its line
  // "codigo:qtde:preco[:col=v;col=v]"; the new line and the line left in the
  // source as Colunas joined by "|", and the new header's total|the source's.
  struct CasoParte {
    const char* Conversao;
    const char* Origem;
    const char* Tabela;
    const char* Codigo;
    const char* Numero;
    const char* Item;
    const char* Novo;
    const char* Resto;   // "" when the line was converted whole and left
    const char* Totais;
  };
  // Writes the case's document (AntesDeConverter runs on its header's recno),
  // converts it and checks the lines and totals; the new document's number.
  QString converteParte(const CasoParte& c, const QString& Colunas, const QString& ItemExtra = QString(),
                        const std::function<void(const QString&)>& AntesDeConverter = {}) {
    for (const char* t : {"venda", "vendadet", "os", "osdet"}) p.executa(QStringLiteral("delete from ") + t);
    const QString recno = documento(c.Tabela, c.Numero, c.Codigo, {c.Item + ItemExtra}, "", "ACME");
    if (AntesDeConverter) AntesDeConverter(recno);
    const ResultadoConversao r = converte(pedido(c.Tabela, recno, c.Origem, "ACME"), c.Conversao);
    EXPECT_TRUE(r.Feita) << p.roteiro.textos().join('|').toStdString();
    const QString linha = QStringLiteral("select concat_ws('|',") + Colunas + QStringLiteral(") from %1 where numero='%2'");
    EXPECT_EQ(valor(linha.arg("vendadet", r.Numero)), c.Novo);
    EXPECT_EQ(valor(linha.arg(QString(c.Tabela) == u"os" ? "osdet" : "vendadet", c.Numero)), c.Resto);
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|',(select total+0e0 from venda where numero='%1'),(select "
                                   "total+0e0 from %2 where recno=%3))")
                        .arg(r.Numero, c.Tabela, recno)),
              c.Totais);
    return r.Numero;
  }
  // a0 converts in Janela (opened on a document) after 12 ran DeB: the
  // conversion is refused with Texto alone, nothing written, no number drawn.
  void recusadaDepoisDeOutraEstacao(ConversaoMovimento& Janela, const EstacaoTeste& B, const QStringList& DeB,
                                    const QString& Conversao, const QString& Texto) {
    for (const QString& sql : DeB) B.executa(sql);
    const QString antes = retrato(), contadoresAntes = contadores();
    p.roteiro.limpa();
    OpcoesConversao o;
    o.Conversao = Conversao;
    EXPECT_FALSE(Janela.Executa(o).Feita);
    EXPECT_EQ(p.roteiro.textos(), QStringList{Texto});
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(contadores(), contadoresAntes);
  }
  // The document counters as they stand (every column of contador): what a
  // conversion or a cancellation drew.
  QString contadores() const {
    const QString colunas =
        valor("select group_concat(concat('coalesce(`',column_name,'`,0)') order by ordinal_position) from "
              "information_schema.columns where table_schema=database() and table_name='contador'");
    return valor(QStringLiteral("select concat_ws('|',") + colunas + QStringLiteral(") from contador"));
  }
  // Every table a conversion or a cancellation writes, as text.
  QString retrato() const {
    return valor(
        "select concat_ws('#',(select group_concat(concat_ws(',',codigo,saldo,reservado,customedio,precocusto,"
        "fornecedor) order by recno) from estoque),(select group_concat(concat_ws(',',numero,tipo,total,placa,nf) "
        "order by recno) from venda),(select group_concat(concat_ws(',',numero,codigo,qtde,total,tipo,convertido) "
        "order by recno) from vendadet),(select group_concat(concat_ws(',',numero,tipo,total) order by recno) from "
        "os),(select group_concat(concat_ws(',',numero,codigo,qtde,altura,total,tipo) order by recno) from osdet),"
        "(select group_concat(concat_ws(',',codigobarra,numero) order by recno) from serie),(select "
        "group_concat(concat_ws(',',numero,codigobarra) order by recno) from serievn),(select "
        "group_concat(concat_ws(',',numero,id_vendadet,tipo) order by recno) from grademovimento),(select "
        "group_concat(concat_ws(',',documento,nf) order by recno) from recpag),(select count(*) from caixa),(select "
        "count(*) from clipot),(select count(*) from cliente))");
  }

  SessaoMovimento s = sessao();
  QStringList liberacoes;
  bool libera = true;
};

}  // namespace kvtest
