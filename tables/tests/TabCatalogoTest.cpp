// The grid column catalogue over the real schema: where the columns of cep, conta
// and tributo end, the kit's production columns, captions that follow the
// country's currency, and the fields the kit table builds for itself.
#include "app/ConfiguracaoGlobalRegras.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvSysUtils.h"
#include "tables/TabCatalogo.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

class TabCatalogoTeste : public TabelasTeste {
protected:
  QStringList colunasDaTabela(const QString& t) const {
    return linhas(QStringLiteral("select column_name from information_schema.columns where table_schema=database() "
                                 "and table_name='%1' order by ordinal_position")
                      .arg(t));
  }
  // The rows Insercao writes into Tabela (emptied first), opened in Dados with
  // the catalogue's settings, the first row put into edition: its field Campo.
  TField* campoEmEdicao(TZQuery& Dados, const char* Tabela, const QString& Insercao, const QString& Campo,
                        bool Detalhe) {
    limpa({Tabela});
    p.executa(Insercao);
    const auto e = EntradaDoCatalogo(QString::fromLatin1(Tabela), ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    if (!e || !AbreConsulta(&Dados, p.rede(), u"select * from "_s + QString::fromLatin1(Tabela))) return nullptr;
    AplicaCamposCatalogo(&Dados, &tabela, *e, Detalhe);
    Dados.Edit();
    return Dados.FieldByName(Campo);
  }
  // The visible columns, lower-cased, in the order the entry leaves them.
  static QStringList visiveis(const QStringList& Colunas, const EntradaCatalogo& e, bool Detalhe) {
    QStringList r;
    for (const ColunaFinal& c : ColunasFinais(Colunas, e, Detalhe))
      if (c.Visivel) r << c.Coluna.toLower();
    return r;
  }
};

TEST_F(TabCatalogoTeste, PosicoesDeCepContaETributo) {
  struct Caso {
    const char* tabela;
    QStringList ordem;
  };
  const Caso casos[] = {
      // tipologradouro and logradouro both go to 4: the later one, logradouro, ends first.
      {"cep", {"cep", "uf", "cidade", "bairro", "logradouro", "tipologradouro"}},
      // empresa goes to 1 first and every later position pushes it back.
      {"conta",
       {"id_contacorrente", "clienteconta", "nomebanco", "tipocobranca", "numeroconta", "agencia", "lastro", "limite",
        "juroschequeespecial", "qtdediasjuros", "tipo", "layoutboleto", "layoutcnab", "ativavendas", "ativa",
        "tipoinscricao", "empresa"}},
      // icms goes to 5 before the hidden codigofiscal and tipotributo and ends last.
      {"tributo", {"empresa", "codigo", "descricao", "reducao", "modbcst", "icms"}},
  };
  for (const Caso& c : casos) {
    const auto e = EntradaDoCatalogo(QString::fromLatin1(c.tabela), ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    ASSERT_TRUE(e) << c.tabela;
    EXPECT_EQ(visiveis(colunasDaTabela(QString::fromLatin1(c.tabela)), *e, false), c.ordem) << c.tabela;
  }
  // The settings travel with their column: cep's mask and caption, tributo's format.
  const auto cep = ColunasFinais(colunasDaTabela(u"cep"_s),
                                 *EntradaDoCatalogo(u"cep"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma())), false);
  EXPECT_EQ(cep[0].Legenda, u"Nome");
  EXPECT_EQ(cep[0].Mascara, u"99999-999");
  EXPECT_EQ(cep[0].Largura, 10);
  EXPECT_EQ(cep[1].Alinhamento, AlinhamentoColuna::Centro);
  EXPECT_FALSE(cep.back().Visivel);  // recno, not positioned, after the positioned ones
}

// The SPED registers whose positions overlap: each column ends where the
// register's layout puts it, whatever order the table keeps its columns in.
TEST_F(TabCatalogoTeste, PosicoesDosRegistrosDoSped) {
  criaTabelasForaDaPartida();
  struct Caso {
    const char* tabela;
    QStringList ultimas;  // the last visible columns of the listed ones
  };
  const Caso casos[] = {
      // cst_pis goes to 6 and every later column pushes it back: after cod_ccus.
      {"spedf100", {"cod_cta", "cod_ccus", "cst_pis"}},
      // vl_bc_ret and vl_ret go to 5 before the columns 3 to 9: the last two.
      {"spedf600", {"ind_dec", "vl_bc_ret", "vl_ret"}},
      // vl_cred_pis and vl_cred_cofins both to 6, per_cred_cis to 7.
      {"spedf800", {"vl_cred_cofins", "per_cred_cis", "vl_cred_pis"}},
  };
  for (const Caso& c : casos) {
    const auto e = EntradaDoCatalogo(QString::fromLatin1(c.tabela), ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    ASSERT_TRUE(e) << c.tabela;
    QStringList listadas;
    for (const ColunaCatalogo& k : e->Colunas)
      if (k.Visivel) listadas << k.Coluna.toLower();
    QStringList ordem = visiveis(colunasDaTabela(QString::fromLatin1(c.tabela)), *e, false);
    ordem.removeIf([&](const QString& x) { return !listadas.contains(x); });
    EXPECT_EQ(ordem.mid(ordem.size() - 3), c.ultimas) << c.tabela;
    EXPECT_EQ(ordem.size(), listadas.size()) << c.tabela;
  }
  // Captions: cst_pis and cst_cofins under their own names; the dates centred
  // with their mask.
  const auto f100 =
      ColunasFinais(colunasDaTabela(u"spedf100"_s),
                    *EntradaDoCatalogo(u"spedf100"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma())), false);
  for (const ColunaFinal& f : f100) {
    const QString c = f.Coluna.toLower();
    if (c == u"cst_pis" || c == u"cst_cofins") EXPECT_EQ(f.Legenda, f.Coluna);
    if (c == u"dt_oper") {
      EXPECT_EQ(f.Legenda, u"Data Operação");
      EXPECT_EQ(f.Mascara, u"99/99/9999");
      EXPECT_EQ(f.Alinhamento, AlinhamentoColuna::Centro);
    }
  }
}

// The cloud-desk tables show their recno as "Id", read-only; the contribution
// types under its own name; the dental tables paint with their painter.
TEST_F(TabCatalogoTeste, IdsSomenteLeituraEPintores) {
  for (const char* t : {"dskhaltipo", "dskhalstatus", "sindicatotipocontribuicao"}) {
    const auto e = EntradaDoCatalogo(QString::fromLatin1(t), ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    ASSERT_TRUE(e) << t;
    const ColunaCatalogo& recno = e->Colunas.front();
    EXPECT_EQ(recno.Coluna, u"recno");
    EXPECT_EQ(recno.Legenda, QString::fromLatin1(t).startsWith(u"dsk") ? u"Id"_s : QString()) << t;
    EXPECT_EQ(recno.SomenteLeitura, std::optional<bool>(true)) << t;
  }
  for (const char* t : {"motivo", "procede", "outros", "orgaodt", "periapic", "periodonto", "anomalia"})
    EXPECT_EQ(EntradaDoCatalogo(QString::fromLatin1(t), ContextoCatalogo::DaSessao(SessaoDoPrograma()))->Pintor,
              u"DrawDental")
        << t;
  EXPECT_EQ(EntradaDoCatalogo(u"modulos"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()))->Pintor, u"DrawModulo");
  EXPECT_EQ(EntradaDoCatalogo(u"perfilbancostr"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()))->Pintor,
            u"DrawPerfilBbancoStr");
  // The twelve title lists share one entry.
  EXPECT_EQ(EntradaDoCatalogo(u"titulo12"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()))->Colunas.front().Regra,
            RegraTexto::FirstUpper);
  ContextoCatalogo x;
  x.SimboloMoeda = u"Kz"_s;
  EXPECT_EQ(EntradaDoCatalogo(u"procede"_s, x)->Colunas[1].Legenda, u"Valor Kz");
  EXPECT_EQ(EntradaDoCatalogo(u"eqpt"_s, x)->Colunas[5].Legenda, u"Kz Valor");
}

// The equipment's calculated columns: the sector's name and the responsible
// user's nickname by their ids; nothing names an including user.
TEST_F(TabCatalogoTeste, ColunasCalculadasDosEquipamentos) {
  criaTabelasForaDaPartida();
  limpa({"eqpt"});
  p.executa(u"delete from vendedor where id_vendedor=9401"_s);
  p.executa(u"insert into vendedor (id_vendedor,apelido) values (9401,'BETO')"_s);
  const QString setor = valor(u"select recno from setor where descricao='Financeiro'"_s);
  ASSERT_FALSE(setor.isEmpty());
  p.executa(u"insert into eqpt (identificacao,Tipo,id_Setor,id_Usuario,Valor) values ('NB-1','Notebook',"_s + setor +
            u",9401,1500),('NB-2','Notebook',0,0,10)"_s);
  const auto e = EntradaDoCatalogo(u"eqpt"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()));
  tabela.TabGen.SQL.SetText(u"select * from eqpt order by recno"_s);
  ASSERT_TRUE(CriaCamposCatalogo(&tabela.TabGen, *e, false));
  ASSERT_TRUE(AbreConsulta(&tabela.TabGen, p.rede(), tabela.TabGen.SQL.Text()));
  const QStringList ordem = AplicaCamposCatalogo(&tabela.TabGen, &tabela, *e, false);
  EXPECT_EQ(ordem.mid(0, 3), (QStringList{"inclusaousuario", "nomesetor", "apelidousuario"}));
  EXPECT_EQ(tabela.TabGen.FieldByName(u"nomesetor"_s)->AsString(), u"Financeiro");
  EXPECT_EQ(tabela.TabGen.FieldByName(u"apelidousuario"_s)->AsString(), u"BETO");
  EXPECT_EQ(tabela.TabGen.FieldByName(u"inclusaousuario"_s)->AsString(), QString());
  EXPECT_TRUE(tabela.TabGen.FieldByName(u"apelidousuario"_s)->ReadOnly());
  tabela.TabGen.Next();
  EXPECT_EQ(tabela.TabGen.FieldByName(u"nomesetor"_s)->AsString(), QString());
  EXPECT_EQ(tabela.TabGen.FieldByName(u"apelidousuario"_s)->AsString(), QString());
}

TEST_F(TabCatalogoTeste, TabelaSemEntradaFicaComoVem) {
  EXPECT_FALSE(EntradaDoCatalogo(u"extra1"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma())));
  EXPECT_FALSE(EntradaDoCatalogo(u"intervencao"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma())));
  EXPECT_FALSE(EntradaDoCatalogo(u"CEP"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma())));  // keys are lower case
}

TEST_F(TabCatalogoTeste, AlturaELarguraDoKitSoNaProducaoComAOpcao) {
  struct Caso {
    const char* modulo;
    bool opcao;
    bool mostra;
  };
  const Caso casos[] = {{"PRODUCAO", true, true},
                        {"KELVOR HALVANI PRODUCAO", true, true},
                        {"PRODUCAO", false, false},
                        {"KELVOR CAIXA", true, false}};
  for (const Caso& c : casos) {
    ContextoCatalogo x;
    x.NomeModulo = QString::fromLatin1(c.modulo);
    x.ProducaoComprimento = c.opcao;
    const auto e = EntradaDoCatalogo(u"kitprima"_s, x);
    ASSERT_TRUE(e);
    QStringList detalhe;  // the detail dataset's fields are the ones the entry builds
    for (const CampoCatalogo& f : e->Campos)
      if (f.Detalhe) detalhe << f.Nome;
    QStringList esperado = {"empresabaixa", "codigo",     "descricaorelacionada", "qtde",       "altura",
                            "largura",      "precocusto", "custoestoque",         "totalcusto", "perdapercentual"};
    if (!c.mostra) esperado.removeAll(u"altura"_s), esperado.removeAll(u"largura"_s);
    EXPECT_EQ(visiveis(detalhe, *e, true), esperado) << c.modulo << c.opcao;
  }
}

TEST_F(TabCatalogoTeste, OpcaoDeComprimentoLidaSoNoModuloDeProducao) {
  GuardaGlobal modulo(GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao));
  p.executa(u"delete from cfblob where nome='producaoprodutoscomprimento'"_s);
  p.executa(u"insert into cfblob (nome,status) values ('producaoprodutoscomprimento','T')"_s);
  DefineModuloEmExecucao(u"PRODUCAO"_s);
  EXPECT_TRUE(ContextoCatalogo::DaSessao(SessaoDoPrograma()).ProducaoComprimento);
  DefineModuloEmExecucao(u"KELVOR CAIXA"_s);
  EXPECT_FALSE(ContextoCatalogo::DaSessao(SessaoDoPrograma()).ProducaoComprimento);
}

TEST_F(TabCatalogoTeste, LegendaDeMoedaSegueOPais) {
  struct Caso {
    const char* pais;
    const char* paralelo;
  };
  for (const Caso& c : {Caso{"BRASIL", "R$ Paralelo"}, Caso{"ANGOLA", "Kz Paralelo"}, Caso{"JAPÃO", "¥ Paralelo"}}) {
    GuardaGlobal simbolo(SimboloMoeda, kv::config::SimboloDoPais(QString::fromUtf8(c.pais)));
    const auto dolar = EntradaDoCatalogo(u"dolar"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()));
    ASSERT_TRUE(dolar);
    const auto colunas = ColunasFinais(colunasDaTabela(u"dolar"_s), *dolar, false);
    const auto valor = std::find_if(colunas.begin(), colunas.end(),
                                    [](const ColunaFinal& f) { return f.Coluna.toLower() == u"valor"; });
    ASSERT_NE(valor, colunas.end());
    EXPECT_EQ(valor->Legenda, QString::fromUtf8(c.paralelo)) << c.pais;
  }
}

TEST_F(TabCatalogoTeste, KitMostraOsNomesDosPrecos) {
  ContextoCatalogo x;
  x.NomePrecoVenda = u"Balcão"_s;
  x.NomePrecoPromocao = u"Oferta"_s;
  x.NomePrecoRevenda = u"Atacado"_s;
  const auto e = EntradaDoCatalogo(u"kitprima"_s, x);
  QStringList legendas;
  for (const ColunaCatalogo& c : e->Colunas)
    if (c.Coluna.startsWith(u"preco"_s, Qt::CaseInsensitive) && !c.Detalhe && c.Visivel) legendas << c.Legenda;
  EXPECT_EQ(legendas, (QStringList{"Balcão", "Oferta", "Atacado"}));
}

// The fields of kitprima built on the generic dataset: stored ones read, the
// calculated ones declared, the settings applied to them.
TEST_F(TabCatalogoTeste, CamposCriadosAbremSobreATabela) {
  limpa({"kitprima"});
  p.executa(u"insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','10','20',2)"_s);
  const auto e = EntradaDoCatalogo(u"kitprima"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()));
  tabela.TabGen.SQL.SetText(u"select * from kitprima"_s);
  EXPECT_TRUE(CriaCamposCatalogo(&tabela.TabGen, *e, false));
  EXPECT_FALSE(CriaCamposCatalogo(&tabela.TabGen, *e, false));  // never twice
  ASSERT_TRUE(AbreConsulta(&tabela.TabGen, p.rede(), u"select * from kitprima"_s));
  EXPECT_EQ(tabela.TabGen.FieldCount(), 13);
  EXPECT_TRUE(tabela.TabGen.FieldByName(u"custo"_s)->Calculated());
  const QStringList ordem = AplicaCamposCatalogo(&tabela.TabGen, &tabela, *e, false);
  EXPECT_EQ(ordem.mid(0, 3), (QStringList{"empresa", "codigoproduto", "descricaovirtual"}));
  TField* codigo = tabela.TabGen.FieldByName(u"codigoproduto"_s);
  EXPECT_EQ(codigo->DisplayLabel(), u"Código Prod/Serv [F3]");
  EXPECT_TRUE(codigo->OnSetText);
  EXPECT_TRUE(codigo->OnValidate);  // the data module's duplicate check
  EXPECT_FALSE(tabela.TabGen.FieldByName(u"qtde"_s)->Visible());
  EXPECT_EQ(tabela.TabGen.FieldByName(u"empresa"_s)->AsString(), u"LOJA");
}

// The kit's raw-material quantity takes only a number above zero, "2.75" read as
// 2,75 and what is no number refused with its reason.
TEST_F(TabCatalogoTeste, QuantidadeDaMateriaPrimaSoAcimaDeZero) {
  TField* qtde = campoEmEdicao(tabela.AuxGen, "kitprima",
                               u"insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','10','20',2)"_s,
                               u"qtde"_s, true);
  ASSERT_NE(qtde, nullptr);
  qtde->SetText(u"2,5"_s);
  EXPECT_DOUBLE_EQ(qtde->AsFloat(), 2.5);
  for (const char* t : {"0", "-1", "abc", "1.2.5"}) {
    qtde->SetText(QString::fromLatin1(t));
    EXPECT_DOUBLE_EQ(qtde->AsFloat(), 2.5) << t;
  }
  ASSERT_EQ(textos().size(), 4);
  EXPECT_EQ(textos().mid(0, 2), QStringList(2, u"Ana quantidade tem que ser maior que zero !!!"_s));
  EXPECT_TRUE(textos()[2].contains(u"não é um número válido"_s)) << textos()[2].toStdString();
  EXPECT_TRUE(textos()[3].contains(u"ponto fora do lugar"_s)) << textos()[3].toStdString();
  qtde->SetText(u"2.75"_s);
  EXPECT_DOUBLE_EQ(qtde->AsFloat(), 2.75);
  // The kit's value is read the same way.
  tabela.KitVALORSetText(qtde, u"12.50"_s);
  EXPECT_DOUBLE_EQ(qtde->AsFloat(), 12.5);
  tabela.KitVALORSetText(qtde, u"1.2.50"_s);
  EXPECT_DOUBLE_EQ(qtde->AsFloat(), 12.5);
  EXPECT_TRUE(textos().last().contains(u"ponto fora do lugar"_s)) << textos().last().toStdString();
}

// A date column of the tables: a mask left empty clears the date without a word;
// a day typed with its first place blank is that day, never taken for an empty
// mask and the date dropped on save; a date typed in part, or an unmasked empty
// text, is told and not kept.
TEST_F(TabCatalogoTeste, DataDaTabelaComPrimeiraCasaEmBrancoEGuardada) {
  TField* data = campoEmEdicao(tabela.TabGen, "dolar", u"insert into dolar (data,valor) values ('2026-01-02',5)"_s,
                               u"data"_s, false);
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->OnSetText);
  struct Caso {
    const char* texto;
    const char* guardada;  // dd/mm/yyyy; empty: no date
    bool avisa;
  };
  const Caso casos[] = {
      {"05/03/2026", "05/03/2026", false}, {" 5/03/2026", "05/03/2026", false}, {"5/03/2026", "05/03/2026", false},
      {"05/ 3/2026", "05/03/2026", false}, {"  /  /    ", "", false},           {"__/__/____", "", false},
      {"  /03/2026", "", true},            {" 5/03/20 6", "", true},            {"31/02/2026", "", true},
      {"", "", true},                      {"5 /03/2026", "", true},            {"05/3 /2026", "", true},
      // The year typed in part, where "05/03/202 " was stored as the year 202 and
      // "05/03/2   " as 2002; two digits of the year are 20yy.
      {"05/03/202 ", "", true},            {"05/03/202", "", true},             {"05/03/2   ", "", true},
      {"05/03/26  ", "05/03/2026", false},
      // The year's first places left blank, where " 026" was stored as the year 26.
      {"05/03/ 026", "", true},            {"05/03/   2", "", true},
  };
  for (const Caso& c : casos) {
    data->SetAsString(u"02/01/2026"_s);
    const qsizetype antes = textos().size();
    data->SetText(QString::fromLatin1(c.texto));
    const QString guardada = data->IsNull() ? QString() : DataParaTexto(data->AsDateTime());
    EXPECT_EQ(guardada, QString::fromLatin1(c.guardada)) << c.texto;
    EXPECT_EQ(textos().size() > antes, c.avisa) << c.texto;
    if (c.avisa && textos().size() > antes) EXPECT_EQ(textos().last(), u"Ana, data invalida !!!") << c.texto;
  }
}

// A date-and-time column: a mask left empty clears it; one whose day is typed
// with its first place blank is kept; one typed in part is refused with the
// value as it was, where a blank day and month cleared it without a word.
TEST_F(TabCatalogoTeste, DataHoraDaTabelaDigitadaEmParteRecusada) {
  TField* envio = campoEmEdicao(tabela.TabGen, "correio",
                                u"insert into correio (datahoraenvio) values ('2026-01-02 08:30:00')"_s,
                                u"datahoraenvio"_s, false);
  ASSERT_NE(envio, nullptr);
  ASSERT_TRUE(envio->OnSetText);
  struct Caso {
    const char* texto;
    const char* fica;  // dd/mm/yyyy hh:nn; empty: no value
    bool recusa;
  };
  const Caso casos[] = {
      {"05/03/2026 10:15", "05/03/2026 10:15", false}, {" 5/03/2026 10:15", "05/03/2026 10:15", false},
      {"  /  /       :  ", "", false},                 {"  /03/2026 10:15", "02/01/2026 08:30", true},
      {"  /  /2026 10:15", "02/01/2026 08:30", true},  {"5 /03/2026 10:15", "02/01/2026 08:30", true},
      {"05/3 /2026 10:15", "02/01/2026 08:30", true},
      // The year or the hour typed in part, where they were stored as the year 202
      // and as one o'clock.
      {"05/03/202  10:15", "02/01/2026 08:30", true},  {"05/03/2026 1 :15", "02/01/2026 08:30", true},
      // A year of one digit or minutes of one, where they were stored as 2002 and
      // as 10:00.
      {"05/03/2    10:15", "02/01/2026 08:30", true},  {"05/03/2026 10:1 ", "02/01/2026 08:30", true},
      {"05/03/ 026 10:15", "02/01/2026 08:30", true},  {"05/03/   2 10:15", "02/01/2026 08:30", true},
      {"05/03/2026 10:1_", "02/01/2026 08:30", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    envio->SetAsString(u"02/01/2026 08:30"_s);
    if (c.recusa) EXPECT_THROW(envio->SetText(QString::fromLatin1(c.texto)), EAbort);
    else envio->SetText(QString::fromLatin1(c.texto));
    const QString fica = envio->IsNull() ? QString() : FormatDateTime(u"dd/mm/yyyy hh:nn"_s, envio->AsDateTime());
    EXPECT_EQ(fica, QString::fromLatin1(c.fica));
  }
}

// A whole-number column whose rule only refuses the blank (tributo's modality)
// reads the typed text as a cell without a rule does: a fraction or a lone
// separator is refused naming the column, where "1,5" was stored as 2 and ","
// emptied it.
TEST_F(TabCatalogoTeste, ColunaNumericaComRegraDeTextoRecusaOQueNaoENumero) {
  TField* modalidade = campoEmEdicao(
      tabela.TabGen, "tributo",
      u"insert into tributo (empresa,codigo,descricao,modbcst) values ('LOJA','000','Tributado',3)"_s, u"modbcst"_s,
      false);
  ASSERT_NE(modalidade, nullptr);
  ASSERT_TRUE(modalidade->OnSetText);
  for (const char* t : {"1,5", ",", "-", "1,234.56"}) {
    try {
      modalidade->SetText(QString::fromLatin1(t));
      ADD_FAILURE() << t << " aceito: " << modalidade->AsString().toStdString();
    } catch (const EDatabaseError& x) {
      EXPECT_TRUE(QString::fromUtf8(x.what()).contains(u"válido para o campo Modalidade BC ICMS"_s)) << x.what();
    }
    EXPECT_EQ(modalidade->AsString(), u"3") << t;
  }
  modalidade->SetText(u"4,00"_s);
  EXPECT_EQ(modalidade->AsString(), u"4");
  modalidade->SetText(u"1.000"_s);
  EXPECT_EQ(modalidade->AsString(), u"1000");
  tabela.TabGen.Cancel();
}

// A raw-material line's own cost is that of its quantity: typing another
// quantity takes the cost along at the same cost a unit; a line without a cost
// of its own (costed from the stock) and a refused quantity keep theirs.
TEST_F(TabCatalogoTeste, QuantidadeDaMateriaPrimaLevaOCustoDaLinha) {
  limpa({"kitprima"});
  p.executa(
      u"insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
      "('LOJA','10','A',2,3),('LOJA','10','B',2,0),('LOJA','10','C',3,1)"_s);
  const auto e = EntradaDoCatalogo(u"kitprima"_s, ContextoCatalogo::DaSessao(SessaoDoPrograma()));
  ASSERT_TRUE(AbreConsulta(&tabela.AuxGen, p.rede(), u"select * from kitprima order by codigo"_s));
  AplicaCamposCatalogo(&tabela.AuxGen, &tabela, *e, true);
  const struct {
    const char* codigo;
    std::initializer_list<const char*> digitados;
    double qtde, custo;
  } casos[] = {
      {"A", {"3"}, 3, 4.5},        // 2 eggs costing 3,00 become 3 costing 4,50
      {"A", {"0", "abc"}, 2, 3},   // refused: nothing moves
      {"A", {"1", "4"}, 4, 6},     // typed twice in one edit: from the quantity it stands at
      {"B", {"5"}, 5, 0},          // no cost of its own: the stock's cost times the quantity
      {"C", {"2"}, 2, 0.6667},     // a third of a unit's cost, to the fourth place
  };
  for (const auto& c : casos) {
    ASSERT_TRUE(tabela.AuxGen.Locate(u"codigo"_s, QString::fromLatin1(c.codigo), {}));
    tabela.AuxGen.Edit();
    for (const char* t : c.digitados) tabela.AuxGen.FieldByName(u"qtde"_s)->SetText(QString::fromLatin1(t));
    EXPECT_DOUBLE_EQ(tabela.AuxGen.FieldByName(u"qtde"_s)->AsFloat(), c.qtde) << c.codigo;
    EXPECT_DOUBLE_EQ(tabela.AuxGen.FieldByName(u"precocusto"_s)->AsFloat(), c.custo) << c.codigo;
    tabela.AuxGen.Cancel();
  }
}

}  // namespace
}  // namespace kvtest
