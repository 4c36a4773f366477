// The price-table import and adjustments and the raw-material kit clone against
// the test server: what each run writes, what it leaves alone, and that a
// failure inside a run leaves the tables as they were.
#include "db/UntFuncoesSql_Lancamento.h"
#include "tables/TabDetalheRegras.h"
#include "tables/tests/TabelasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class TabDetalhe : public TabelasTeste {
protected:
  void SetUp() override {
    TabelasTeste::SetUp();
    limpa({"estoque", "estoquepreco", "kitprima"});
  }
  // The products of a price table: "codigo=preco" in code order.
  QStringList precos(const char* tabela = "1") const {
    return linhas(QStringLiteral("select concat(codigo,'=',cast(round(preco,2) as decimal(16,2))) from estoquepreco where tabelacodigo=") +
                  tabela + QStringLiteral(" and codigo<>'' order by codigo,empresa"));
  }
  void produto(const char* codigo, const char* empresa, const char* venda, const char* minimo,
               const char* custo = "null") const {
    p.executa(QStringLiteral("insert into estoque (codigo,empresa,precovenda,precominimo,precocusto) values ('%1',"
                             "'%2',%3,%4,%5)")
                  .arg(QLatin1String(codigo), QLatin1String(empresa), QLatin1String(venda), QLatin1String(minimo),
                       QLatin1String(custo)));
  }
  // The price table 1 of LOJA: its own row and the priced rows given.
  void tabelaPreco(const QString& linhas, const char* ajuste = "0") const {
    p.executa(QStringLiteral("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao,ajustepercentual) "
                             "values (1,'','LOJA','VAREJO',") +
              QLatin1String(ajuste) + u')');
    if (!linhas.isEmpty())
      p.executa(QStringLiteral("insert into estoquepreco (tabelacodigo,codigo,empresa,preco,margemlucro) values ") +
                linhas);
  }
};

TEST_F(TabDetalhe, ImportaSoOsProdutosDaEmpresaQueFaltamEMantemPrecos) {
  produto("P1", "LOJA", "10", "8");
  produto("P2", "LOJA", "20", "15");
  produto("P1", "OUTRA", "99", "99");
  tabelaPreco("(1,'P1','LOJA',12,0)");
  ImportaProdutosTabelaPreco("LOJA", "1", p.rede());
  EXPECT_EQ(precos(), QStringList({"P1=12.00", "P2=20.00"}));
  EXPECT_EQ(valor("select cast(menorpreco as signed) from estoquepreco where codigo='P2'"), "15");
  // Twice adds nothing; a product added in between comes in with its prices.
  ImportaProdutosTabelaPreco("LOJA", "1", p.rede());
  EXPECT_EQ(precos(), QStringList({"P1=12.00", "P2=20.00"}));
  produto("P3", "LOJA", "30", "25");
  ImportaProdutosTabelaPreco("LOJA", "1", p.rede());
  EXPECT_EQ(precos(), QStringList({"P1=12.00", "P2=20.00", "P3=30.00"}));
  EXPECT_EQ(valor("select count(*) from estoquepreco where empresa='OUTRA'"), "0");
  // The table's own row is the only one without a code.
  EXPECT_EQ(valor("select count(*) from estoquepreco where codigo=''"), "1");
}

TEST_F(TabDetalhe, AjustesConferidosComOsPrecosEsperados) {
  struct Caso {
    const char* nome;
    std::function<void()> ajuste;
    // The price each row should have, computed by the server on its own.
    const char* esperado;
  };
  const std::vector<Caso> casos = {
      {"mais 10 %", [this] { AjustaPrecoPercentual("1", 10, true, p.rede()); }, "p.preco*1.1"},
      {"menos 10 %", [this] { AjustaPrecoPercentual("1", 10, false, p.rede()); }, "p.preco*0.9"},
      {"pela margem", [this] { AjustaPrecoMargem("1", p.rede()); },
       "case when p.margemlucro>0 and e.precocusto>0 then e.precocusto*(1+p.margemlucro/100) "
       "else p.preco end"},
      {"pelo percentual da tabela", [this] { AjustaPrecoCusto("1", 20, p.rede()); },
       // a product without a cost (P2, or 0 as P6 holds) or without a stock row (P5) keeps its price
       "case when e.precocusto>0 then e.precocusto*1.2 else p.preco end"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"estoque", "estoquepreco"});
    produto("P1", "LOJA", "50", "0", "10");
    produto("P2", "LOJA", "50", "0", "null");
    produto("P3", "LOJA", "50", "0", "10");
    produto("P4", "OUTRA", "50", "0", "10");
    produto("P6", "LOJA", "50", "0", "0");
    // P3 without margin, P5 without a stock row, P4 of another company's stock,
    // P6 of a cost of 0 (which would price it at nothing).
    tabelaPreco("(1,'P1','LOJA',50,30),(1,'P2','LOJA',50,30),(1,'P3','LOJA',50,0),(1,'P5','LOJA',50,30),"
                "(1,'P4','LOJA',50,30),(1,'P6','LOJA',50,30),(2,'P1','LOJA',50,30)");
    const QString esperado = QStringLiteral(
                                 "select group_concat(concat(p.codigo,'=',cast(round(%1,2) as decimal(16,2))) order by p.codigo) from "
                                 "estoquepreco p left join estoque e on e.codigo=p.codigo and e.empresa=p.empresa "
                                 "where p.tabelacodigo=1 and p.codigo<>''")
                                 .arg(QLatin1String(c.esperado));
    const QString antes = valor(esperado);
    c.ajuste();
    EXPECT_EQ(precos().join(u','), antes);
    // The other table and the table's own row are untouched.
    EXPECT_EQ(precos("2"), QStringList({"P1=50.00"}));
  }
  // The Part's examples: margin 30 on cost 10 gives 13, 20 % on cost 10 gives 12.
  limpa({"estoque", "estoquepreco"});
  produto("P1", "LOJA", "50", "0", "10");
  tabelaPreco("(1,'P1','LOJA',50,30)");
  AjustaPrecoMargem("1", p.rede());
  EXPECT_EQ(precos(), QStringList({"P1=13.00"}));
  AjustaPrecoCusto("1", 20, p.rede());
  EXPECT_EQ(precos(), QStringList({"P1=12.00"}));
}

TEST_F(TabDetalhe, FalhaNoMeioDeixaTudoComoEstava) {
  produto("P1", "LOJA", "10", "8", "5");
  produto("P2", "LOJA", "20", "15", "5");
  tabelaPreco("(1,'P1','LOJA',12,30)");
  produto("K2", "LOJA", "10", "0");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','K1','A',1),"
            "('LOJA','K2','Z',9)");
  const QString tabelaAntes = precos().join(u','), kitAntes = valor("select group_concat(codigo) from kitprima");
  // Each run fails at its last statement.
  kv::teste::defineFalhaLancamento([](const QString& sql) {
    return sql.startsWith(QLatin1String("insert")) || sql.startsWith(QLatin1String("update")) ? 1064 : 0;
  });
  EXPECT_ANY_THROW(ImportaProdutosTabelaPreco("LOJA", "1", p.rede()));
  EXPECT_ANY_THROW(AjustaPrecoPercentual("1", 10, true, p.rede()));
  EXPECT_ANY_THROW(AjustaPrecoMargem("1", p.rede()));
  // The kit's delete runs, then its insert fails: the destination keeps its kit.
  EXPECT_ANY_THROW(ClonaKitPrima("LOJA", "K1", "K2", p.rede()));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(precos().join(u','), tabelaAntes);
  EXPECT_EQ(valor("select group_concat(codigo) from kitprima"), kitAntes);
}

TEST_F(TabDetalhe, ClonarKitSubstituiODestinoInteiro) {
  produto("K2", "LOJA", "10", "0");
  p.executa(
      "insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
      "('LOJA','K1','A',1.5,'LOJA',2.25),('LOJA','K1','B',2,'FABRICA',3),('LOJA','K1','C',0.125,'LOJA',0),"
      "('LOJA','K2','Z',9,'LOJA',9),('OUTRA','K1','X',1,'OUTRA',1)");
  ClonaKitPrima("LOJA", "K1", "K2", p.rede());
  // Numbers without trailing zeros.
  const auto n = [](const char* c) {
    return QStringLiteral("trim(trailing '.' from trim(trailing '0' from cast(%1 as decimal(16,4))))")
        .arg(QLatin1String(c));
  };
  EXPECT_EQ(linhas(QStringLiteral("select concat(codigo,'|',%1,'|',empresabaixa,'|',%2) from kitprima where "
                                  "empresa='LOJA' and codigoproduto='K2' order by codigo")
                       .arg(n("qtde"), n("precocusto"))),
            QStringList({"A|1.5|LOJA|2.25", "B|2|FABRICA|3", "C|0.125|LOJA|0"}));
  // The source and the other company's kit are untouched.
  EXPECT_EQ(valor("select count(*) from kitprima where codigoproduto='K1'"), "4");
}

// A source with no items left (another workstation emptied it since the list
// showed them) or the destination itself copies nothing: the destination's kit
// stays, where it was deleted and the clone told a success.
TEST_F(TabDetalhe, ClonarKitSemItensNaOrigemMantemODestino) {
  produto("K2", "LOJA", "10", "0");
  p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
            "('LOJA','K2','Z',9,'LOJA',9),('OUTRA','K1','X',1,'OUTRA',1)");
  const struct {
    const char *Origem, *Destino;
  } casos[] = {{"K1", "K2"}, {"K2", "K2"}};
  for (const auto& c : casos) {
    try {
      ClonaKitPrima("LOJA", c.Origem, c.Destino, p.rede());
      ADD_FAILURE() << c.Origem << " -> " << c.Destino << " clonou";
    } catch (const ERecusaLancamento& e) {
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ficou como estava"))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(valor("select group_concat(codigo) from kitprima where empresa='LOJA' and codigoproduto='K2'"), "Z")
        << c.Origem << " -> " << c.Destino;
  }
}

// The destination picked in the product list is deleted, or given another code
// (its kit going with it, as the product's rename carries it), at "12" just
// before "a0" copies the kit: the copy is refused with nothing written, where the
// kit went in under a code no product bears and the clone told a success.
TEST_F(TabDetalhe, ClonarKitParaProdutoExcluidoOuRenomeadoEmOutraEstacaoRecusa) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    QStringList outra;
  } casos[] = {
      {"excluído", {"delete from estoque where codigo='K2' and empresa='LOJA'"}},
      {"renomeado",
       {"update estoque set codigo='K9' where codigo='K2' and empresa='LOJA'",
        "update kitprima set codigoproduto='K9' where codigoproduto='K2' and empresa='LOJA'"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"estoque", "kitprima"});
    produto("K1", "LOJA", "10", "0");
    produto("K2", "LOJA", "10", "0");
    p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
              "('LOJA','K1','A',1,'LOJA',2),('LOJA','K2','Z',9,'LOJA',9)");
    kvtest::AntesDoComando outra(
        [](const QString& sql) { return sql.contains(QLatin1String("kitprima")) || sql.contains(QLatin1String("estoque")); },
        [&] {
          for (const QString& sql : c.outra) e.B.executa(sql);
        });
    try {
      ClonaKitPrima("LOJA", "K1", "K2", e.A.Rede.get());
      ADD_FAILURE() << "clonou";
    } catch (const ERecusaLancamento& r) {
      EXPECT_TRUE(r.mensagem().contains(QStringLiteral("não existe mais no estoque"))) << r.mensagem().toStdString();
    }
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(e.A.linhas("select concat(codigoproduto,'=',codigo) from kitprima order by codigoproduto,codigo"),
              c.outra.size() > 1 ? QStringList({"K1=A", "K9=Z"}) : QStringList({"K1=A", "K2=Z"}));
  }
}

// Setting the prices from the cost and the table's percentage: the screen read
// 20 %, and "12" stores another percentage for the table just before "a0" runs.
// The run takes the percentage the table holds under lock and refuses the one
// read before, every price kept, where the prices went at 20 % under a table of
// 30 %; an unchanged percentage, or another table's, still runs.
TEST_F(TabDetalhe, AjustePeloPercentualDaTabelaAlteradoEmOutraEstacaoRecusa) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* outra;
    bool roda;
  } casos[] = {
      {"percentual alterado", "update estoquepreco set ajustepercentual=30 where tabelacodigo=1 and codigo=''", false},
      {"outra tabela", "update estoquepreco set ajustepercentual=30 where tabelacodigo=2", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    limpa({"estoque", "estoquepreco"});
    produto("P1", "LOJA", "50", "0", "10");
    tabelaPreco("(1,'P1','LOJA',50,0)", "20");
    p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao,ajustepercentual) values "
              "(2,'','LOJA','ATACADO',20)");
    const qint64 recno = valor("select recno from estoquepreco where tabelacodigo=1 and codigo=''").toLongLong();
    kvtest::AntesDoComando outra([](const QString& sql) { return sql.contains(QLatin1String("estoquepreco")); },
                                 [&] { e.B.executa(c.outra); });
    try {
      AjustaPrecoCusto("1", 20, e.A.Rede.get(), recno);
      EXPECT_TRUE(c.roda) << "ajustou";
    } catch (const ERecusaLancamento& r) {
      EXPECT_FALSE(c.roda) << r.mensagem().toStdString();
      EXPECT_EQ(r.mensagem(), "o % de ajuste da tabela [1] foi alterado em outra estação de 20,00 para 30,00 desde "
                              "que a tela o leu: nenhum preço foi alterado, atualize a tabela e confira o percentual");
    }
    EXPECT_TRUE(outra.disparou());
    EXPECT_EQ(e.A.linhas("select cast(round(preco) as signed) from estoquepreco where codigo='P1'"),
              QStringList({c.roda ? "12" : "50"}));
  }
}

// Each run over a price table, from the screen that read table 1 (its row's
// recno): "12" deletes the table or changes its code just before "a0" runs. The
// run holds the table's row locked and refuses, nothing written, where the
// percentage and margin runs reported success having changed no price (or those
// of rows left under the old code), and the import put products under a code no
// table holds; a change to another table still lets every run go.
TEST_F(TabDetalhe, ExecucaoSobreTabelaExcluidaOuRecodificadaEmOutraEstacaoRecusa) {
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    std::function<void(TZConnection*, qint64)> roda;
    const char* depois;  // table 1 as the run leaves it, when it runs
  } execucoes[] = {
      {"mais 10 %", [](TZConnection* c, qint64 r) { AjustaPrecoPercentual("1", 10, true, c, r); }, "P1=55.00"},
      {"pela margem", [](TZConnection* c, qint64 r) { AjustaPrecoMargem("1", c, r); }, "P1=13.00"},
      {"pelo percentual da tabela", [](TZConnection* c, qint64 r) { AjustaPrecoCusto("1", 20, c, r); }, "P1=12.00"},
      {"importação", [](TZConnection* c, qint64 r) { ImportaProdutosTabelaPreco("LOJA", "1", c, r); },
       "P1=50.00,P2=20.00"},
  };
  const struct {
    const char* nome;
    const char* outra;
    QString recusa;  // empty: the run goes on
  } mudancas[] = {
      {"excluída", "delete from estoquepreco where tabelacodigo=1",
       "a tabela de preço [1] foi excluída em outra estação: nada foi alterado"},
      {"código alterado", "update estoquepreco set tabelacodigo=7 where tabelacodigo=1",
       "o código da tabela de preço [1] foi alterado em outra estação para [7] desde que a tela o leu: nada foi "
       "alterado, atualize a tabela"},
      {"outra tabela", "update estoquepreco set descricao='OUTRA' where tabelacodigo=2", QString()},
  };
  for (const auto& x : execucoes) {
    for (const auto& m : mudancas) {
      SCOPED_TRACE(std::string(x.nome) + " / " + m.nome);
      limpa({"estoque", "estoquepreco"});
      produto("P1", "LOJA", "50", "0", "10");
      produto("P2", "LOJA", "20", "15", "10");
      tabelaPreco("(1,'P1','LOJA',50,30)", "20");
      p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,descricao,ajustepercentual) values "
                "(2,'','LOJA','ATACADO',20)");
      const qint64 recno = valor("select recno from estoquepreco where tabelacodigo=1 and codigo=''").toLongLong();
      kvtest::AntesDoComando outra([](const QString& sql) { return sql.contains(QLatin1String("estoquepreco")); },
                                   [&] { e.B.executa(QLatin1String(m.outra)); });
      QString recusa;
      try {
        x.roda(e.A.Rede.get(), recno);
      } catch (const ERecusaLancamento& r) {
        recusa = r.mensagem();
      }
      EXPECT_TRUE(outra.disparou());
      EXPECT_EQ(recusa, m.recusa);
      const QString codigos = e.A.valor(
          "select group_concat(concat(tabelacodigo,':',codigo,'=',cast(round(preco,2) as decimal(16,2))) order by "
          "tabelacodigo,codigo) from estoquepreco where codigo<>''");
      if (m.recusa.isEmpty())
        EXPECT_EQ(precos().join(u','), QLatin1String(x.depois));
      else
        EXPECT_EQ(codigos, QString::fromLatin1(m.outra).startsWith(u"delete") ? QString() : QStringLiteral("7:P1=50.00"));
    }
  }
}

TEST(TabDetalheRegras, CamposDoAjusteERecusas) {
  EXPECT_EQ(PercentualAjusteCorrigido("-10"), "10,00");
  EXPECT_EQ(PercentualAjusteCorrigido("-5,5"), "5,50");
  EXPECT_EQ(PercentualAjusteCorrigido("7,25"), "7,25");
  EXPECT_EQ(SinalAjusteCorrigido("x"), "+");
  EXPECT_EQ(SinalAjusteCorrigido("-"), "-");
  EXPECT_EQ(ConfereTabelaPreco("", "1").Mensagem, ", empresa não pode ficar em branco !!!");
  EXPECT_EQ(ConfereTabelaPreco("LOJA", " ").Mensagem, ", código da tabela não pode ficar em branco !!!");
  EXPECT_TRUE(ConfereTabelaPreco("LOJA", "1").Mensagem.isEmpty());
  EXPECT_EQ(RecusaSalvarDetalhe(true, true), ", tabela principal esta vazia !!!");
  EXPECT_EQ(RecusaSalvarDetalhe(false, true), ", preencha primeiro a tabela principal !!!");
  EXPECT_TRUE(RecusaSalvarDetalhe(true, false).isEmpty());
}

TEST(TabDetalheRegras, FiltroDoKitReferenciasEImagens) {
  // A code stands alone; a description may go with a group.
  EXPECT_EQ(CamposEsvaziadosKitPrima("FtKitPrimaGrupo", true, true),
            QStringList({"FtKitPrimaCodigo", "FtKitPrimaDescricao", "FtKitPrimaSubGrupo"}));
  EXPECT_EQ(CamposEsvaziadosKitPrima("FtKitPrimaDescricao", true, false), QStringList());
  EXPECT_EQ(CamposEsvaziadosKitPrima("FtKitPrimaDescricao", true, true), QStringList({"FtKitPrimaCodigo"}));
  EXPECT_EQ(CamposEsvaziadosKitPrima("FtKitPrimaCodigo", false, true), QStringList());

  const QHash<QString, QString> linha = {{"recno", "40"}, {"numero", "15"}, {"empresa", "METALURGICA"},
                                         {"assunto", "REUNIAO"}};
  const auto valorDe = [&](const QString& c) { return linha.value(c); };
  EXPECT_EQ(ReferenciaOrganizerDe("SindicatoDocumento", valorDe)->Referencia, "Sdc=15[40]");
  EXPECT_EQ(ReferenciaOrganizerDe("SindicatoComunicacao", valorDe)->Referencia, "Com=40[40]");
  EXPECT_EQ(ReferenciaOrganizerDe("SindicatoComunicacao", valorDe)->Texto, "REUNIAO");
  EXPECT_FALSE(ReferenciaOrganizerDe("Kit", valorDe));

  struct Caso {
    const char* tabela;
    const char* dedicado;
    bool tablet;
    const char* coluna;
  } casos[] = {
      {"grupo", "", false, "jpeg"},         {"grupo", "", true, "imgtablet"},   {"subgrupo", "", false, "jpeg"},
      {"imgfastfood", "", false, "imreal"}, {"", "Kit", true, "imgtablet"},     {"", "Kit", false, ""},
      {"", "PetRaca", false, "fotoraca"},   {"petraca", "", false, "fotoraca"}, {"unidade", "", false, ""},
      {"anomalia", "", false, "simbolo"},   {"orgaodt", "", false, "simbolo"}};
  for (const Caso& c : casos)
    EXPECT_EQ(ColunaImagemLimpa(c.tabela, c.dedicado, c.tablet), QLatin1String(c.coluna)) << c.tabela << c.dedicado;
  EXPECT_TRUE(LimiteImagemTabela("imggrupofastfood").Exato);
  EXPECT_EQ(LimiteImagemTabela("grupo").Largura, 400);
  EXPECT_TRUE(ArquivoBmp("/tmp/Foto.Bmp"));
  EXPECT_FALSE(ArquivoBmp("/tmp/foto.jpeg"));
}

}  // namespace
}  // namespace kvtest
