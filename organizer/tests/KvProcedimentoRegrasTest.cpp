// The catalogue of activity kinds: the checks before storing and deleting, the
// pick-list typing, the tree with its pictures, and the one member a downloaded
// document's zip may hold.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "organizer/KvProcedimentoRegras.h"
#include "platform/KvZip.h"
#include "organizer/tests/ProcedimentosTeste.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class KvProcedimentoRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::InsereProcedimentosTeste(p_);
  }
  kvtest::Partida p_;
};

TEST_F(KvProcedimentoRegrasTest, ChecagensAntesDeGravar) {
  struct Caso {
    TipoAtividade t;
    const char* texto;
    const char* coluna;
  };
  const Caso casos[] = {
      {{0, "  ", "7", ""}, "ANA, o nome da atividade não pode ficar em branco.", "nomeatividade"},
      {{0, "visita", "7", ""}, "ANA, já existe uma atividade com esse nome, verifique !!!", "nomeatividade"},
      {{2, "Visita", "", ""}, "ANA, setor não pode ficar em branco !!!", "id_setor"},
      {{2, "Visita", "99", ""}, "ANA, setor não encontrado !!!", "id_setor"},
      {{2, "Visita", "7", ""}, "", ""},  // its own name
      {{0, "Nova", "7", ""}, "", ""},
  };
  for (Caso c : casos) {
    SCOPED_TRACE(c.t.Nome.toStdString() + "/" + c.t.IdSetor.toStdString());
    const auto r = ChecaTipoAtividade(p_.rede(), c.t, "ANA");
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(r.Coluna, QString::fromUtf8(c.coluna));
    EXPECT_EQ(c.t.Tipo, "Operação Manual");
  }
}

TEST_F(KvProcedimentoRegrasTest, ExclusaoRecusadaComDocumentoOuPerfilEPerguntadaQuandoEmUso) {
  const auto comDocumento = ChecaExclusaoTipoAtividade(p_.rede(), 2, "ANA");
  EXPECT_EQ(comDocumento.Texto, "ANA não é possível excluir Visita pois existe PDF ou DOC associada nas halvani, será "
                                "necessário remover primeiro os arquivos nas halvani !!!");
  EXPECT_FALSE(comDocumento.Pergunta);
  const auto doPerfil = ChecaExclusaoTipoAtividade(p_.rede(), 4, "ANA");
  EXPECT_TRUE(doPerfil.Texto.contains("perfil do calimo"));
  EXPECT_FALSE(doPerfil.Pergunta);
  const auto emUso = ChecaExclusaoTipoAtividade(p_.rede(), 5, "ANA");
  EXPECT_EQ(emUso.Texto, "ANA você tem certeza que quer excluir Conferência pois ele é utilizado pra abertuda de "
                         "atendimento no orvanta ?");
  EXPECT_TRUE(emUso.Pergunta);
  p_.executa("update icatividade set linknuvemdoc='',linknuvempdf='' where recno=2");
  EXPECT_FALSE(ChecaExclusaoTipoAtividade(p_.rede(), 2, "ANA").Recusou());
}

TEST_F(KvProcedimentoRegrasTest, PickupArvoreEDocumentos) {
  struct Caso {
    const char* valor;
    bool aceito;
  };
  // Only a whole entry, stored as the list spells it; a piece of one is refused.
  struct CasoPickup {
    const char* valor;
    const char* guardado;  // nullptr: refused
  };
  for (const CasoPickup& c : {CasoPickup{"MIN", nullptr}, CasoPickup{"0 min", nullptr}, CasoPickup{"10 MIN", "10 min"},
                              CasoPickup{"diário", "Diário"}, CasoPickup{"", ""}, CasoPickup{"Semanal", nullptr},
                              CasoPickup{"'Mensal'", "Mensal"}}) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(AceitaPickup(QString::fromUtf8(c.valor), ListaPeriodicidade()), c.guardado != nullptr);
    if (c.guardado) EXPECT_EQ(ValorPickup(QString::fromUtf8(c.valor), ListaPeriodicidade()), QString::fromUtf8(c.guardado));
  }
  EXPECT_FALSE(AceitaPickup("Manual", ListaTipoAtividade()));
  EXPECT_FALSE(AceitaPickup("Manual Calimo", ListaTipoAtividade()));
  EXPECT_EQ(RecusaPickup("ANA", "Semanal"), "ANA [Semanal] está incorreto, esse campo só pode ser alterado clicando "
                                            "e escolhendo entre as opções disponíveis !!!");

  QStringList arvore;
  for (const auto& n : ArvoreProcedimentos(p_.rede()))
    arvore << QStringLiteral("%1|%2|%3").arg(n.Principal, n.Secundario).arg(n.Figura);
  EXPECT_EQ(arvore, QStringList({"Vazio|Visita [2]|1", "SUPORTE|Backup [3]|4", "SUPORTE|Conferência [5]|1",
                                 "SUPORTE|Instalação [1]|2", "SUPORTE|Limpeza [4]|1"}));
  EXPECT_EQ(FiguraTipoAtividade("", "pdf9.zip", "Operação Manual"), 0);
  EXPECT_EQ(RecnoDoNo("Instalação [12]"), 12);
  EXPECT_EQ(RecnoDoNo("SUPORTE"), 0);

  EXPECT_EQ(ZipProcedimento("pdf", 12), "pdf12.zip");
  struct Membro {
    const char* nome;
    const char* tipo;
    bool aceito;
  };
  for (const Membro& m : {Membro{"pdf12.pdf", "pdf", true}, Membro{"PDF12.PDF", "pdf", true},
                          Membro{"doc12.docx", "doc", true}, Membro{"doc12.doc", "doc", true},
                          Membro{"pdf12.exe", "pdf", false}, Membro{"../pdf12.pdf", "pdf", false},
                          Membro{"pdf13.pdf", "pdf", false}, Membro{"doc12.pdf", "doc", false}}) {
    SCOPED_TRACE(m.nome);
    EXPECT_EQ(MembroProcedimentoAceito(QString::fromUtf8(m.nome), QString::fromUtf8(m.tipo), 12), m.aceito);
  }
}

TEST_F(KvProcedimentoRegrasTest, MinhasResponsabilidadesEResumo) {
  p_.executa("delete from vendedoratividade");
  EXPECT_EQ(ResumoResponsabilidades(ResponsabilidadesDoUsuario(p_.rede(), "10")),
            " Qtde =0 com Procedimento =0 Concluído = 0,00 %");
  p_.executa("insert into vendedoratividade (id_vendedor,id_atividade) values (10,1),(10,3),(10,4),(11,2)");
  const auto r = ResponsabilidadesDoUsuario(p_.rede(), "10");
  QStringList nomes;
  for (const auto& x : r) nomes << x.Nome + (x.TemPdf ? "+pdf" : "");
  EXPECT_EQ(nomes, QStringList({"Backup+pdf", "Instalação+pdf", "Limpeza"}));
  EXPECT_EQ(ResumoResponsabilidades(r), " Qtde =3 com Procedimento =2 Concluído = 66,67 %");
}

// A kind written as typed (quotes included) with its sector and responsible by
// their keys; the grid's names from the rows, or "* " + the copied name when the
// row is gone; a refused kind writes nothing.
TEST_F(KvProcedimentoRegrasTest, GravaLeEExcluiTipo) {
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (id_vendedor,apelido) values (40,'BIA')");
  LinhaProcedimento l;
  l.Nome = "Troca d'óleo";
  l.Prazo = "3";
  l.Periodicidade = "Mensal";
  l.Descricao = "Trocar; conferir";
  ASSERT_TRUE(DefineSetorProcedimento(p_.rede(), l, "7"));
  ASSERT_TRUE(DefineResponsavelProcedimento(p_.rede(), l, "40"));
  EXPECT_FALSE(DefineSetorProcedimento(p_.rede(), l, "x"));
  ASSERT_FALSE(GravaProcedimento(p_.rede(), l, "ANA", {}).Recusou());
  ASSERT_GT(l.Recno, 5);
  LinhaProcedimento lido = LeProcedimentos(p_.rede(), l.Recno).value(0);
  EXPECT_EQ(lido.Nome, "Troca d'óleo");
  EXPECT_EQ(lido.Tipo, "Operação Manual");
  EXPECT_EQ(lido.SetorGrade, "SUPORTE");
  EXPECT_EQ(lido.ResponsavelGrade, "BIA");
  EXPECT_EQ(lido.Descricao, "Trocar; conferir");
  p_.executa("delete from vendedor");
  EXPECT_EQ(LeProcedimentos(p_.rede(), l.Recno).value(0).ResponsavelGrade, "* BIA");

  const LinhaProcedimento comoLido = lido;
  lido.Nome = "Visita";  // another kind's name
  EXPECT_EQ(GravaProcedimento(p_.rede(), lido, "ANA", comoLido).Coluna, "nomeatividade");
  EXPECT_EQ(LeProcedimentos(p_.rede(), l.Recno).value(0).Nome, "Troca d'óleo");
  EXPECT_EQ(LeProcedimentos(p_.rede()).size(), 6);
  ASSERT_FALSE(ExcluiProcedimento(p_.rede(), l.Recno, "ANA").Recusou());
  EXPECT_TRUE(LeProcedimentos(p_.rede(), l.Recno).isEmpty());
}

// Two workstations: a0 read the kind, 12 then changed its deadline and its
// follow-up; a0 saves a new description only. Then both change the deadline:
// a0's stays and a0 is told.
TEST_F(KvProcedimentoRegrasTest, GravaSoOQueOUsuarioMudouComOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  LinhaProcedimento l;
  l.Nome = "Fechamento";
  l.Prazo = "3";
  l.Periodicidade = "Mensal";
  ASSERT_TRUE(DefineSetorProcedimento(p_.rede(), l, "7"));
  ASSERT_FALSE(GravaProcedimento(p_.rede(), l, "ANA", {}).Recusou());
  TZConnection* a0 = e.A.Rede.get();
  const LinhaProcedimento lido = LeProcedimentos(a0, l.Recno).value(0);
  e.B.executa(QStringLiteral("update icatividade set prazo=5,acompanhamento='conferir caixa' where recno=%1").arg(l.Recno));
  LinhaProcedimento x = lido;
  x.Descricao = "Fechar o mês";
  ASSERT_FALSE(GravaProcedimento(a0, x, "ANA", lido).Recusou());
  EXPECT_EQ(e.B.linhas(QStringLiteral("select concat_ws('|',prazo,acompanhamento,descricaoatividade) from icatividade "
                                      "where recno=%1").arg(l.Recno)),
            QStringList{"5|conferir caixa|Fechar o mês"});
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  const LinhaProcedimento relido = LeProcedimentos(a0, l.Recno).value(0);
  e.B.executa(QStringLiteral("update icatividade set prazo=7 where recno=%1").arg(l.Recno));
  x = relido;
  x.Prazo = "10";
  ASSERT_FALSE(GravaProcedimento(a0, x, "ANA", relido).Recusou());
  EXPECT_EQ(e.B.valor(QStringLiteral("select prazo from icatividade where recno=%1").arg(l.Recno)), "10");
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, outra estação alterou o procedimento Fechamento enquanto você o editava; ficou gravado o "
                        "que você digitou:\r\ncampo [prazo]: era [5], a outra estação gravou [7], ficou [10]\r\n"
                        "Confira o registro !!!"});
}

// "12" stores a kind named "Fechamento" (a new one or a rename) while a0, past
// the check, adds a kind of that name or renames one to it: a0 is refused with
// the register's message and nothing of its save is stored.
TEST_F(KvProcedimentoRegrasTest, NomeDeOutraEstacaoRecusadoNaGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const struct {
    const char* caso;
    int recnoA0;  // 0: a new kind
    const char* deB;
  } casos[] = {
      {"ambas incluem", 0, "insert into icatividade (nomeatividade,setor,id_setor) values ('Fechamento','SUPORTE',7)"},
      {"a0 renomeia, 12 inclui", 4,
       "insert into icatividade (nomeatividade,setor,id_setor) values ('Fechamento','SUPORTE',7)"},
      {"a0 inclui, 12 renomeia", 0, "update icatividade set nomeatividade='Fechamento' where recno=2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from icatividade where recno>5");
    p_.executa("update icatividade set nomeatividade='Visita' where recno=2");
    p_.executa("update icatividade set nomeatividade='Limpeza' where recno=4");
    const LinhaProcedimento lido = c.recnoA0 ? LeProcedimentos(a0, c.recnoA0).value(0) : LinhaProcedimento{};
    LinhaProcedimento l = lido;
    l.Nome = "Fechamento";
    ASSERT_TRUE(DefineSetorProcedimento(a0, l, "7"));
    RecusaProcedimento r;
    e.B.duranteTransacao({QString::fromUtf8(c.deB)}, [&] { r = GravaProcedimento(a0, l, "ANA", lido); });
    EXPECT_EQ(r.Texto, "ANA, já existe uma atividade com esse nome, verifique !!!");
    EXPECT_EQ(r.Coluna, "nomeatividade");
    EXPECT_EQ(p_.valor("select count(*) from icatividade where nomeatividade='Fechamento'"), "1");
    EXPECT_EQ(p_.valor("select nomeatividade from icatividade where recno=4"), "Limpeza");
  }
}

// "12" is deleting a sector as a0 saves, past the check that found it: the
// sector a0's kind is to keep, a new kind's, one chosen or the one the kind
// already has, is read again under lock in the posting, which waits for 12 and
// refuses, nothing of the save stored; another sector deleted stores it.
TEST_F(KvProcedimentoRegrasTest, SetorExcluidoEmOutraEstacaoRecusadoNaGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const struct {
    const char* caso;
    int recnoA0;  // 0: a new kind
    const char* nome;
    const char* setor;  // chosen by a0; null keeps the one read
    int setorExcluido;
    bool recusa;
  } casos[] = {
      {"nova", 0, "Fechamento", "8", 8, true},
      {"escolhe o excluido", 4, "Limpeza", "8", 8, true},
      {"mantem o excluido", 4, "Limpeza geral", nullptr, 7, true},
      {"outro excluido", 4, "Limpeza", "8", 7, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    kvtest::InsereProcedimentosTeste(p_);
    const LinhaProcedimento lido = c.recnoA0 ? LeProcedimentos(a0, c.recnoA0).value(0) : LinhaProcedimento{};
    LinhaProcedimento l = lido;
    l.Nome = QString::fromUtf8(c.nome);
    if (c.setor) ASSERT_TRUE(DefineSetorProcedimento(a0, l, c.setor));
    RecusaProcedimento r;
    // Only a0's read waiting for the deleted row counts: on a loaded machine
    // the watcher can catch the read of another sector merely running.
    EXPECT_EQ(e.B.seguraVendoSeOutraEsperaTrava(
                  {QStringLiteral("delete from setor where recno=%1").arg(c.setorExcluido)}, "from setor where recno",
                  [&] { r = GravaProcedimento(a0, l, "ANA", lido); }),
              c.recusa);
    const QString gravado =
        p_.valor("select concat(nomeatividade,'|',coalesce(id_setor,'')) from icatividade where recno=" +
                 QString::number(c.recnoA0 ? c.recnoA0 : l.Recno));
    if (c.recusa) {
      EXPECT_EQ(r.Texto, "ANA, setor não encontrado !!!");
      EXPECT_EQ(r.Coluna, "id_setor");
      EXPECT_EQ(p_.valor("select count(*) from icatividade where nomeatividade in ('Fechamento','Limpeza geral')"),
                "0");
      if (c.recnoA0) EXPECT_EQ(gravado, "Limpeza|7");
    } else {
      EXPECT_FALSE(r.Recusou()) << r.Texto.toStdString();
      EXPECT_EQ(gravado, "Limpeza|8");
    }
  }
}

// A document sent for a procedure "12" deleted meanwhile is no upload: told
// (false) with no row written, where the send was taken as recorded.
TEST_F(KvProcedimentoRegrasTest, EnvioDeProcedimentoExcluidoEmOutraEstacaoNaoEGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  e.B.executa("delete from icatividade where recno=4");
  EXPECT_FALSE(GravaEnvioProcedimento(e.A.Rede.get(), "pdf", 4, "ANA"));
}

// Each upload names the zip and puts its line above the history, the first one
// too; a removal empties only the link.
TEST_F(KvProcedimentoRegrasTest, EnvioERemocaoDeDocumento) {
  EXPECT_TRUE(GravaEnvioProcedimento(p_.rede(), "doc", 4, "ANA"));
  EXPECT_TRUE(GravaEnvioProcedimento(p_.rede(), "doc", 4, "BIA"));
  const LinhaProcedimento l = LeProcedimentos(p_.rede(), 4).value(0);
  EXPECT_EQ(l.LinkDoc, "doc4.zip");
  const QStringList linhas = l.DocLog.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_TRUE(linhas[0].startsWith("[ ") && linhas[0].endsWith(" - BIA ] Upload DOC")) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[1].endsWith(" - ANA ] Upload DOC"));
  EXPECT_TRUE(l.PdfLog.isEmpty());
  RemoveLinkProcedimento(p_.rede(), "doc", 4);
  EXPECT_EQ(LeProcedimentos(p_.rede(), 4).value(0).LinkDoc, "");
  EXPECT_EQ(LeProcedimentos(p_.rede(), 4).value(0).DocLog, l.DocLog);
  EXPECT_ANY_THROW(RemoveLinkProcedimento(p_.rede(), "doc=1,nomeatividade", 4));
}

// A fetched zip is unpacked only when it holds the kind's document alone.
TEST_F(KvProcedimentoRegrasTest, ZipDoDocumentoSoComOMembroDoTipo) {
  QTemporaryDir d;
  const auto zip = [&d](const QString& nome, const QStringList& membros) {
    QStringList arquivos;
    for (const QString& m : membros) {
      QFile f(d.filePath(m));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF");
      arquivos << d.filePath(m);
    }
    kv::AdicionaAoZip(d.filePath(nome), arquivos);
    return d.filePath(nome);
  };
  QString erro;
  EXPECT_EQ(DesempacotaProcedimento(zip("a.zip", {"pdf12.pdf"}), d.filePath("a"), "pdf", 12, &erro),
            d.filePath("a/pdf12.pdf"));
  EXPECT_TRUE(DesempacotaProcedimento(zip("b.zip", {"pdf12.pdf", "run.sh"}), d.filePath("b"), "pdf", 12, &erro)
                  .isEmpty());
  EXPECT_TRUE(erro.contains("não contém só o documento"));
  EXPECT_FALSE(QFile::exists(d.filePath("b/pdf12.pdf")));
}

}  // namespace
