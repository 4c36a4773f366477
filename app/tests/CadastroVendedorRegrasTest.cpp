// The rules of the employees and sellers register against a whole schema: the
// filter, the checks of a save in their order, the new id, the writing with the
// new name carried through the database (and rolled back whole on a failure),
// the delete, the rights (grant, all or none, copy) and the remote password.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <functional>

#include "app/CadastroVendedorRegras.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Catalogos.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/DireitosUsuario.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

namespace {

class CadastroVendedorRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kv::teste::semEsperasAleatorias(true);
    // The companies the people are saved in, in the group's register.
    p_.executa(
        "insert into empresa (descricao,ativo) select n.d,'S' from (select 'Loja' d union all select 'Filial') n "
        "where not exists (select 1 from empresa e where e.descricao=n.d)");
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // A person inserted straight into the table; his recno.
  QString pessoa(const QString& Nome, const QString& Apelido, const QString& Extra = QString()) {
    p_.executa(QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,tipo") +
               (Extra.isEmpty() ? QString() : u',' + Extra.section(u'=', 0, 0)) + QStringLiteral(") values ('Loja',") +
               EntreAspas(Nome) + u',' + EntreAspas(Apelido) + QStringLiteral(",'M','VENDEDOR'") +
               (Extra.isEmpty() ? QString() : u',' + Extra.section(u'=', 1)) + u')');
    const QString recno = p_.valor(QStringLiteral("select max(recno) from vendedor"));
    p_.executa(QStringLiteral("update vendedor set id_vendedor=recno where recno=") + recno);
    return recno;
  }
  // Activities 7 and 8 of sector 3 in the register and a row of the person Id
  // holding 7: that row's recno.
  QString linhaComAtividade7(const QString& Id) {
    p_.executa("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
               "(7,'Ata de Reunião','Redigir a ata','3'),(8,'Pauta','Montar a pauta','3')");
    p_.executa(QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) values (") + Id +
               QStringLiteral(",7)"));
    return p_.valor(QStringLiteral("select max(recno) from vendedoratividade"));
  }
  TZConnection* rede() { return p_.rede(); }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

LinhaVendedor linhaValida() {
  return {{"empresa", "Loja"},       {"nome", "Bruno Lima"}, {"sexo", "M"}, {"apelido", "Bruno"},
          {"tipo", "VENDEDOR"},      {"recno", ""},          {"email", ""}, {"demissao", ""},
          {"tipousuario", "NORMAL"}, {"direitosenha", "x"}};
}

TEST(CadastroVendedorChecas, CadaRecusaEmSuaOrdem) {
  QStringList ligadas;
  ContextoVendedor c;
  c.Usuario = QStringLiteral("ANA");
  c.EmpresasVisiveis = {QStringLiteral("Loja")};
  c.Configuracao = [&](const QString& k) { return ligadas.contains(k); };
  c.ApelidoExiste = [](const QString& a, const QString&) { return a == u"Usado"; };
  c.CodigoExiste = [](const QString& k, const QString&) { return k == u"0007"; };
  c.EmailValido = [](const QString& e) { return e.contains(u'@'); };
  struct Caso {
    LinhaVendedor Muda;
    QStringList Ligadas;
    int Numero;
    const char* Campo;
  };
  const Caso casos[] = {
      {{}, {}, 0, ""},
      {{{"empresa", "Outra"}}, {}, 1, "empresa"},
      {{{"empresa", ""}}, {}, 2, "empresa"},
      // The apostrophe is refused before the empty name and the sex.
      {{{"nome", "D'Avila"}, {"sexo", "X"}}, {}, 3, "nome"},
      {{{"nome", ""}}, {}, 5, "nome"},
      {{{"sexo", "m "}}, {}, 6, "sexo"},
      {{{"apelido", ""}}, {}, 7, "apelido"},
      // A dismissed person needs no login.
      {{{"apelido", ""}, {"demissao", "10/01/2024"}}, {}, 0, ""},
      // The same login on another row is refused, dismissed or not.
      {{{"apelido", "Usado"}}, {}, 8, "apelido"},
      {{{"codigo", ""}}, {"vendedorobrigacodigo"}, 9, "codigo"},
      {{{"codigo", "0007"}}, {"vendedorduplicacodigo"}, 10, "codigo"},
      {{{"codigo", "0007"}}, {}, 0, ""},
      {{{"email", "semarroba"}}, {}, 11, "email"},
      {{}, {"vendedorobrigacpf"}, 13, "cpf"},
      {{}, {"vendedorobrigacep", "vendedorobrigaendereco"}, 14, "endereco"},
      {{{"aniversario", "00/00/0000"}}, {"vendedorobriganascimento"}, 22, "aniversario"},
      {{{"aniversario", "05/03/1990"}}, {"vendedorobriganascimento"}, 0, ""},
      {{{"tipo", ""}}, {}, 24, "tipo"},
      {{}, {"vendedorobrigaemailempresa"}, 28, "emailempresa"},
  };
  for (const Caso& k : casos) {
    LinhaVendedor l = linhaValida();
    for (auto i = k.Muda.constBegin(); i != k.Muda.constEnd(); ++i) l.insert(i.key(), i.value());
    ligadas = k.Ligadas;
    const RecusaVendedor r = ChecaVendedor(l, c);
    EXPECT_EQ(r.Numero, k.Numero) << k.Numero;
    EXPECT_EQ(r.Campo, QLatin1String(k.Campo)) << k.Numero;
    if (r.Numero > 0 && r.Numero != 11) {
      EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("ANA,"))) << k.Numero;
    }
  }
  ligadas.clear();
  LinhaVendedor l = linhaValida();
  EXPECT_EQ(ChecaVendedor(l, c).Mensagem, QString());
  l = linhaValida();
  l.insert(QStringLiteral("nome"), QStringLiteral("D'Avila"));
  EXPECT_EQ(ChecaVendedor(l, c).Mensagem, u"ANA, não é permitido apóstrofo no nome do funcionário !!!");
  // A model profile has its password emptied and is saved.
  l = linhaValida();
  l.insert(QStringLiteral("tipousuario"), QStringLiteral("MODELO"));
  EXPECT_EQ(ChecaVendedor(l, c).Numero, 0);
  EXPECT_EQ(l.value(QStringLiteral("direitosenha")), QString());
}

TEST(CadastroVendedorFiltro, CondicoesEDescricao) {
  FiltroVendedor f;
  // Both boxes ticked and nothing else: no condition.
  EXPECT_EQ(MontaFiltroVendedor(f).Onde, QString());
  f.Demitido = false;
  EXPECT_EQ(MontaFiltroVendedor(f).Onde, OndeAtivos());
  EXPECT_EQ(MontaFiltroVendedor(f).Descricao, u"(Ativos)");
  f = {};
  f.Nome = QStringLiteral("O'Br");
  f.Cpf = QStringLiteral("123.456.789-09");
  f.SalarioDefinido = true;
  const OndeFiltro o = MontaFiltroVendedor(f);
  EXPECT_EQ(o.Onde, u"Nome like 'O''Br%' and salario>0 and  "
                    u"replace(replace(replace(replace(coalesce(cpf,''),'.',''),'-',''),'/',''),' ','')='12345678909'");
  EXPECT_EQ(o.Descricao, u"(Nome=O'Br)(salário>0)(CPF=123.456.789-09)");
}

// Birthdays from one day and month to another are the days between them on the
// calendar, a span across the turn of a month or of the year too.
TEST_F(CadastroVendedorRegrasTest, AniversariosEntreDoisDiasDoAno) {
  p_.executa("delete from vendedor");
  for (const char* nome : {"Ana", "Bia", "Caio", "Duda", "Edu"}) pessoa(QString::fromLatin1(nome), QString::fromLatin1(nome));
  p_.executa("update vendedor set aniversario=case nome when 'Ana' then '1990-03-28' when 'Bia' then '1985-04-02' "
             "when 'Caio' then '1970-04-10' when 'Duda' then '2000-12-27' else '1995-01-03' end");
  struct Caso {
    const char *de, *ate;
    QStringList nomes;
  };
  for (const Caso& c : {Caso{"25/03", "05/04", {"Ana", "Bia"}}, Caso{"20/12", "05/01", {"Duda", "Edu"}},
                        Caso{"01/04", "30/04", {"Bia", "Caio"}}}) {
    SCOPED_TRACE(c.de);
    FiltroVendedor f;
    f.AniversarioDe = QLatin1String(c.de);
    f.AniversarioAte = QLatin1String(c.ate);
    EXPECT_EQ(p_.linhas("select nome from vendedor where " + MontaFiltroVendedor(f).Onde + " order by nome"),
              c.nomes);
  }
}

// The admission period typed in part: the day's first place left blank (as
// typed, or as the mask hands it over) is that day; a bound typed otherwise in
// part refuses the filter, never dropped to list everyone.
TEST_F(CadastroVendedorRegrasTest, AdmissaoDigitadaEmParte) {
  p_.executa("delete from vendedor");
  for (const char* nome : {"Ana", "Bia", "Caio"}) pessoa(QString::fromLatin1(nome), QString::fromLatin1(nome));
  p_.executa("update vendedor set admissao=case nome when 'Ana' then '2026-03-04' when 'Bia' then '2026-03-05' "
             "else '2026-03-10' end");
  const struct {
    const char *De, *Ate;
    QStringList Nomes;
    const char* Recusa;
  } casos[] = {
      {"5/03/2026", "  /  /    ", {"Bia", "Caio"}, ""},
      {" 5/03/2026", "//", {"Bia", "Caio"}, ""},
      {"00/00/0000", "9/03/2026", {"Ana", "Bia"}, ""},
      {"  /03/2026", "", {}, ", a data de admissão inicial informada não é válida, verifique!"},
      {"05/03/2026", "10/03/206", {}, ", a data de admissão final informada não é válida, verifique!"},
      {"", "10/  /2026", {}, ", a data de admissão final informada não é válida, verifique!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.De) + " - " + c.Ate);
    FiltroVendedor f;
    f.AdmissaoInicio = QLatin1String(c.De);
    f.AdmissaoFim = QLatin1String(c.Ate);
    const OndeFiltro o = MontaFiltroVendedor(f);
    EXPECT_EQ(o.Recusa, QString::fromUtf8(c.Recusa));
    if (*c.Recusa) {
      EXPECT_EQ(o.Onde, QString());
      continue;
    }
    EXPECT_EQ(p_.linhas("select nome from vendedor where " + o.Onde + " order by nome"), c.Nomes);
  }
}

TEST(CadastroVendedorCampos, CodigoHorasESenhaRemota) {
  EXPECT_EQ(CodigoVendedor(QStringLiteral("7")), u"0007");
  EXPECT_EQ(CodigoVendedor(QString()), QString());
  struct Hora {
    const char* Texto;
    const char* Fica;
    bool Valida;
  };
  for (const Hora& h : {Hora{"08:15", "08:15", true}, Hora{"00:30", "00:30", true}, Hora{"  :  ", "", true},
                        Hora{"25:10", "", false}, Hora{"", "", true}}) {
    bool valida = false;
    EXPECT_EQ(HoraPonto(QLatin1String(h.Texto), &valida), QLatin1String(h.Fica)) << h.Texto;
    EXPECT_EQ(valida, h.Valida) << h.Texto;
  }
  struct Data {
    const char* Texto;
    QDate Fica;
    bool Valida;
  };
  for (const Data& d : {Data{"15/03/2026", QDate(2026, 3, 15), true}, Data{"  /  /    ", QDate(), true},
                        Data{"00/00/0000", QDate(), true}, Data{"31/02/2026", QDate(), false},
                        Data{"1a/03/2026", QDate(), false}, Data{" 5/03/2026", QDate(2026, 3, 5), true},
                        Data{"5/03/2026", QDate(2026, 3, 5), true}, Data{"  /03/2026", QDate(), false},
                        Data{"05/  /2026", QDate(), false}, Data{"05/03/206", QDate(), false},
                        Data{"15/03/26  ", QDate(2026, 3, 15), true}, Data{"5 /03/2026", QDate(), false},
                        Data{"5/03/26", QDate(2026, 3, 5), true}}) {
    bool valida = false;
    EXPECT_EQ(DataDoVendedor(QLatin1String(d.Texto), &valida), d.Fica) << d.Texto;
    EXPECT_EQ(valida, d.Valida) << d.Texto;
  }
  // Numbers with a 0 or without five digits are drawn again.
  QList<int> sorteios = {1234, 12034, 99999 - 1, 34567};
  EXPECT_EQ(NumeroSenhaRemota([&] { return sorteios.takeFirst(); }), u"99998");
  sorteios = {10000, 560, 21543};
  EXPECT_EQ(NumeroSenhaRemota([&] { return sorteios.takeFirst(); }), u"21543");
  EXPECT_EQ(FormulaDaSenhaRemota(QStringLiteral("(A+B+C+D+E*10)*2"), QStringLiteral("21543")), u"(2+1+5+4+3*10)*2");
}

TEST_F(CadastroVendedorRegrasTest, LoginRepetidoENovoId) {
  const QString bruno = pessoa(QStringLiteral("Bruno"), QStringLiteral("Bruno"), QStringLiteral("demissao='2020-01-01'"));
  pessoa(QStringLiteral("Carla"), QStringLiteral("Carla"));
  const ContextoVendedor c = ContextoDoBanco(rede());
  EXPECT_TRUE(c.ApelidoExiste(QStringLiteral("Bruno"), QString()));  // dismissed, still refused
  EXPECT_TRUE(c.ApelidoExiste(QStringLiteral("Carla"), QString()));
  EXPECT_FALSE(c.ApelidoExiste(QStringLiteral("Bruno"), bruno));  // his own row
  // Sellers and resellers share one number space.
  const qint64 maior = p_.valor(QStringLiteral("select max(id_vendedor) from vendedor")).toLongLong();
  EXPECT_EQ(NovoIdVendedor(rede()), maior + 1);
  p_.executa(QStringLiteral("insert into revenda (id_revenda,nome) values (") + QString::number(maior + 40) +
             QStringLiteral(",'Revenda')"));
  EXPECT_EQ(NovoIdVendedor(rede()), maior + 41);
  LinhaVendedor l = linhaValida();
  l.insert(QStringLiteral("apelido"), QStringLiteral("Novo"));
  const QString recno = GravaVendedor(l, {}, QString(), QString(), rede());
  // A row begun without a number draws its own.
  EXPECT_EQ(p_.valor(QStringLiteral("select id_vendedor from vendedor where recno=") + recno), QString::number(maior + 42));
}

// A CPF kept dotted or as bare digits is the same document: another seller of
// the company holding it in either form is refused; the row's own and another
// company's are not.
TEST_F(CadastroVendedorRegrasTest, CpfRepetidoEmQualquerForma) {
  for (const auto& [guardado, digitado] : {std::pair{"52998224725", "529.982.247-25"},
                                           std::pair{"529.982.247-25", "52998224725"}}) {
    SCOPED_TRACE(guardado);
    p_.executa("delete from vendedor");
    const QString bruno = pessoa(QStringLiteral("Bruno"), QStringLiteral("Bruno"),
                                 QStringLiteral("cpf=") + EntreAspas(QString::fromLatin1(guardado)));
    const QString cpf = QString::fromLatin1(digitado);
    EXPECT_TRUE(RecusaCpfVendedor(cpf, QStringLiteral("Loja"), QString(), QStringLiteral("BRASIL"), rede())
                    .contains(QStringLiteral("já existe para o Vendedor [ Bruno ]")));
    EXPECT_EQ(RecusaCpfVendedor(cpf, QStringLiteral("Loja"), bruno, QStringLiteral("BRASIL"), rede()), QString());
    EXPECT_EQ(RecusaCpfVendedor(cpf, QStringLiteral("Filial"), QString(), QStringLiteral("BRASIL"), rede()), QString());
  }
}

TEST_F(CadastroVendedorRegrasTest, SenhasESegredos) {
  LinhaVendedor l = linhaValida();
  l.insert(QStringLiteral("direitosenha"), QString());
  l.insert(QStringLiteral("emailsenha"), QStringLiteral("segredo1"));
  l.insert(QStringLiteral("tabletsenha"), QStringLiteral("1234"));
  const QString recno = GravaVendedor(l, {}, QStringLiteral("abc123"), QString(), rede());
  const QStringList linha = p_.linhas(QStringLiteral("select direitosenha,emailsenha,tabletsenha from vendedor where recno=") +
                                      recno)
                                .value(0)
                                .split(u'|');
  EXPECT_TRUE(VerificaSenha(QStringLiteral("abc123"), linha.value(0)));
  EXPECT_NE(linha.value(1), u"segredo1");
  EXPECT_FALSE(linha.value(1).isEmpty());
  // Sealed under the shop key: another workstation (a program folder of its own,
  // without this one's key file) reads it.
  EXPECT_TRUE(linha.value(1).startsWith(u"KV2:"));
  {
    QTemporaryDir outra;
    const QString propria = PastaPrograma;
    EsqueceChaveLoja();
    DefinePastaPrograma(outra.path());
    EXPECT_EQ(LeSegredo(kvrede::rede(), linha.value(1)), u"segredo1");
    DefinePastaPrograma(propria);
    EsqueceChaveLoja();
  }
  EXPECT_EQ(linha.value(2), u"1234");
  // Untouched fields change nothing; the log never holds a secret.
  LinhaVendedor lida = l;
  lida.insert(QStringLiteral("recno"), recno);
  lida.insert(QStringLiteral("direitosenha"), linha.value(0));
  lida.insert(QStringLiteral("emailsenha"), linha.value(1));
  LinhaVendedor editada = lida;
  editada.insert(QStringLiteral("emailsenha"), QStringLiteral("segredo2"));
  GravaVendedor(editada, lida, QString(), QString(), rede());
  EXPECT_EQ(p_.valor(QStringLiteral("select direitosenha from vendedor where recno=") + recno), linha.value(0));
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual + QStringLiteral(" where detalhe like '%segredo%'")), u"0");
}

// Two workstations giving a person the same activity at once: "12" stores it
// in its posting (the person's row held) while "a0" checks and writes; "a0" waits
// for it, is told the activity is already his and stores nothing.
TEST_F(CadastroVendedorRegrasTest, AtividadeDadaNasDuasEstacoesAoMesmoTempoFicaUmaVez) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
  p_.executa("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
             "(7,'Ata de Reunião','Redigir a ata','3')");
  const QStringList doze{QStringLiteral("update vendedor set recno=recno where id_vendedor=") + id,
                         QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) values (") + id +
                             QStringLiteral(",7)")};
  GravacaoAtividade r = GravacaoAtividade::Gravada;
  e.B.duranteTransacao(doze, [&] { r = GravaAtividadeVendedor(QString(), id, 7, e.A.Rede.get()); });
  EXPECT_EQ(r, GravacaoAtividade::Duplicada);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedoratividade where id_vendedor=") + id), "1");
}

// A person's sector's activities imported at "a0" while "12" is giving him one
// of them alone (his row held, checked, not yet stored): the import waits for
// "12" and the activity is his once.
TEST_F(CadastroVendedorRegrasTest, SetorImportadoEnquantoOutraEstacaoDaAAtividadeFicaUmaVez) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"), QStringLiteral("id_setor=3"));
  p_.executa("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
             "(7,'Ata de Reunião','Redigir a ata','3'),(8,'Pauta','Montar a pauta','3')");
  const QString insere =
      QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) values (") + id + QStringLiteral(",7)");
  const QStringList doze{QStringLiteral("update vendedor set recno=recno where id_vendedor=") + id,
                         QStringLiteral("select recno from vendedoratividade where id_vendedor=") + id +
                             QStringLiteral(" and id_atividade=7")};
  // "12" stores its activity once the import is seen waiting for the person;
  // an import that does not wait ran between its check and its insert.
  if (!e.B.seguraAteOutraEsperar(doze, QStringLiteral("from vendedor where id_vendedor"),
                                 [&] { ImportaAtividadesDoSetor(id, QStringLiteral("3"), QStringLiteral("3"), e.A.Rede.get()); }, {insere}))
    e.B.executa(insere);
  EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(id_atividade order by id_atividade) from vendedoratividade "
                                    "where id_vendedor=") +
                     id),
            "7,8");
}

// What "a0" writes on a person's activities after "12" deleted the row listed
// or the person himself: nothing, told as gone (Excluida, or -1 from the
// import), where the edit of a gone row was taken as saved and the person's
// activities were stored under no person.
TEST_F(CadastroVendedorRegrasTest, AtividadesDeLinhaOuPessoaExcluidaEmOutraEstacaoNadaGravam) {
  p_.executa("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
             "(7,'Ata de Reunião','Redigir a ata','3'),(8,'Pauta','Montar a pauta','3')");
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    bool excluiPessoa;
    bool importa;
  };
  for (const Caso& c : {Caso{"linha alterada já excluída", false, false}, Caso{"nova de pessoa excluída", true, false},
                        Caso{"setor de pessoa excluída", true, true}}) {
    SCOPED_TRACE(c.nome);
    const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
    p_.executa(QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) values (") + id +
               QStringLiteral(",7)"));
    const QString linha = p_.valor(QStringLiteral("select max(recno) from vendedoratividade"));
    e.B.executa(c.excluiPessoa ? QStringLiteral("delete from vendedor where id_vendedor=") + id
                               : QStringLiteral("delete from vendedoratividade where recno=") + linha);
    if (c.importa)
      EXPECT_EQ(ImportaAtividadesDoSetor(id, QStringLiteral("3"), QStringLiteral("3"), e.A.Rede.get()), -1);
    else
      EXPECT_EQ(GravaAtividadeVendedor(c.excluiPessoa ? QString() : linha, id, 8, e.A.Rede.get()),
                GravacaoAtividade::Excluida);
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedoratividade where id_vendedor=") + id +
                       QStringLiteral(" and id_atividade=8")),
              "0");
    p_.executa(QStringLiteral("delete from vendedoratividade where id_vendedor=") + id);
    p_.executa(QStringLiteral("delete from vendedor where id_vendedor=") + id);
  }
}

// An activity another workstation deleted from the register after "a0"'s list
// showed it, chosen for a new row or for a row already there: nothing is
// written and "a0" is told the activity is gone, where the person was given an
// activity of no name that no procedure lists.
TEST_F(CadastroVendedorRegrasTest, AtividadeExcluidaDoCadastroEmOutraEstacaoNaoEDada) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
  const QString linha = linhaComAtividade7(id);
  e.B.executa(QStringLiteral("delete from icatividade where recno=8"));
  for (const QString& recno : {QString(), linha}) {
    SCOPED_TRACE(recno.isEmpty() ? "nova linha" : "linha alterada");
    EXPECT_EQ(GravaAtividadeVendedor(recno, id, 8, e.A.Rede.get()), GravacaoAtividade::AtividadeExcluida);
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(id_atividade) from vendedoratividade where id_vendedor=") +
                       id),
              "7");
  }
}

// "Importar setor" brings the activities of the person's sector as stored: the
// sector "a0" read (3) and shows is refused, nothing written, once "12" moved
// the person to sector 5, where he was given the activities of the sector he
// left; a sector this user chose himself on the screen, or one still stored,
// brings its own.
TEST_F(CadastroVendedorRegrasTest, SetorImportadoEOQueAPessoaTemGravado) {
  p_.executa("insert into icatividade (recno,NomeAtividade,DescricaoAtividade,id_setor) values "
             "(7,'Ata de Reunião','Redigir a ata','3'),(9,'Vitrine','Montar a vitrine','5')");
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    const char* gravadoPor12;  // the sector "12" stores after "a0" read 3 (null: none)
    const char* mostrado;      // the sector "a0" shows
    int esperado;
    const char* atividades;
  };
  for (const Caso& c : {Caso{"mudado em outra estação", "5", "3", SetorAlteradoEmOutraEstacao, nullptr},
                        Caso{"escolhido nesta tela", nullptr, "5", 1, "9"},
                        Caso{"o mesmo gravado", nullptr, "3", 1, "7"}}) {
    SCOPED_TRACE(c.nome);
    const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"), QStringLiteral("id_setor=3"));
    if (c.gravadoPor12)
      e.B.executa(QStringLiteral("update vendedor set id_setor=") + QLatin1String(c.gravadoPor12) +
                  QStringLiteral(" where id_vendedor=") + id);
    EXPECT_EQ(ImportaAtividadesDoSetor(id, QLatin1String(c.mostrado), QStringLiteral("3"), e.A.Rede.get()),
              c.esperado);
    EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(id_atividade) from vendedoratividade where id_vendedor=") +
                       id),
              QString::fromLatin1(c.atividades));
    p_.executa(QStringLiteral("delete from vendedoratividade where id_vendedor=") + id);
    p_.executa(QStringLiteral("delete from vendedor where id_vendedor=") + id);
  }
}

// An activity row given again the activity it holds (chosen anew in the list,
// or the one another workstation just gave it) changes no column: still the
// row stands and the choice is stored, never told as a row deleted elsewhere.
TEST_F(CadastroVendedorRegrasTest, AtividadeEscolhidaIgualAQueALinhaTemFicaGravada) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
  const QString linha = linhaComAtividade7(id);
  EXPECT_EQ(GravaAtividadeVendedor(linha, id, 7, e.A.Rede.get()), GravacaoAtividade::Gravada);
  e.B.executa(QStringLiteral("update vendedoratividade set id_atividade=8 where recno=") + linha);
  EXPECT_EQ(GravaAtividadeVendedor(linha, id, 8, e.A.Rede.get()), GravacaoAtividade::Gravada);
  EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(id_atividade) from vendedoratividade where id_vendedor=") + id),
            "8");
}

// A user's login changed on the register takes along the companies he may see,
// from the login as stored: "Bruno" (who sees only Filial) saved as "Bruninho"
// still sees only Filial, where he saw every company and a new user given
// "Bruno" would have seen only Filial; also when "12" changed his login to
// "Bruno2" after "a0" read him; a save that keeps the login moves nothing.
TEST_F(CadastroVendedorRegrasTest, LoginNovoLevaAsEmpresasVisiveis) {
  kvtest::DuasEstacoes e(p_.amb);
  struct Caso {
    const char* nome;
    const char* loginDe12;  // the login "12" stores after the read (null: none)
    const char* novo;       // the login "a0" saves
  };
  for (const Caso& c : {Caso{"trocado aqui", nullptr, "Bruninho"}, Caso{"trocado lá também", "Bruno2", "Bruninho"},
                        Caso{"mantido", nullptr, "Bruno"}}) {
    SCOPED_TRACE(c.nome);
    const QString recno = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
    p_.executa("insert into visiemp (Descricao,Apelido) values ('Filial','Bruno')");
    TZQuery q(e.A.Rede.get());
    q.SQL.SetText(QStringLiteral("select * from vendedor where recno=") + recno);
    q.Open();
    LinhaVendedor lida;
    for (int i = 0; i < q.FieldCount(); ++i)
      lida.insert(q.Fields(i)->FieldName().toLower(), TextoDoValor(q.Fields(i)->Value()));
    q.Close();
    if (c.loginDe12) {
      e.B.executa(QStringLiteral("update vendedor set apelido='") + QLatin1String(c.loginDe12) +
                  QStringLiteral("' where recno=") + recno);
      e.B.executa(QStringLiteral("update visiemp set Apelido='") + QLatin1String(c.loginDe12) +
                  QStringLiteral("' where Apelido='Bruno'"));
    }
    LinhaVendedor editada = lida;
    editada.insert(QStringLiteral("apelido"), QLatin1String(c.novo));
    GravaVendedor(editada, lida, QString(), QString(), e.A.Rede.get());
    EXPECT_EQ(p_.linhas(QStringLiteral("select concat(Descricao,'|',Apelido) from visiemp")),
              QStringList{QStringLiteral("Filial|") + QLatin1String(c.novo)});
    p_.executa(QStringLiteral("delete from visiemp"));
    p_.executa(QStringLiteral("delete from vendedor where recno=") + recno);
  }
}

// Two workstations: a0 reads a person, 12 changes a column a0 leaves alone and
// one a0 changes too, then a0 saves. 12's column stays, a0's value is written
// over 12's in the other and a0 is told which (a secret without its values);
// a person 12 deleted meanwhile is no save.
TEST_F(CadastroVendedorRegrasTest, DuasEstacoesGravamSoOQueCadaUmaMudou) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString recno = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"), QStringLiteral("email='b@loja.com'"));
  const auto lida = [&] {
    TZQuery q(e.A.Rede.get());
    q.SQL.SetText(QStringLiteral("select * from vendedor where recno=") + recno);
    q.Open();
    LinhaVendedor l;
    for (int i = 0; i < q.FieldCount(); ++i) l.insert(q.Fields(i)->FieldName().toLower(), TextoDoValor(q.Fields(i)->Value()));
    return l;
  };
  const LinhaVendedor original = lida();
  LinhaVendedor editada = original;
  editada.insert(QStringLiteral("email"), QStringLiteral("bruno@loja.com"));
  editada.insert(QStringLiteral("emailsenha"), QStringLiteral("minha"));
  e.B.executa(QStringLiteral("update vendedor set email='dele@loja.com',emailsenha='dela',cpf='12345678909' where recno=") +
              recno);
  p_.roteiro.limpa();
  GravaVendedor(editada, original, QString(), QString(), e.A.Rede.get());
  EXPECT_EQ(e.B.linhas(QStringLiteral("select email,cpf,emailsenha<>'dela' from vendedor where recno=") + recno),
            QStringList{QStringLiteral("bruno@loja.com|12345678909|1")});
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{QStringLiteral("ANA, outra estação alterou Vendedor (Registro=") + recno +
                        QStringLiteral(") enquanto você o editava; ficou gravado o que você digitou:\r\n"
                                       "campo [email]: era [b@loja.com], a outra estação gravou [dele@loja.com], "
                                       "ficou [bruno@loja.com]\r\ncampo [emailsenha]: alterado também pela outra "
                                       "estação\r\nConfira o registro !!!")});
  // Read again and changed only by a0: nothing told.
  const LinhaVendedor relida = lida();
  editada = relida;
  editada.insert(QStringLiteral("apelido"), QStringLiteral("Bruninho"));
  e.B.executa(QStringLiteral("update vendedor set cpf='98765432100' where recno=") + recno);
  p_.roteiro.limpa();
  GravaVendedor(editada, relida, QString(), QString(), e.A.Rede.get());
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(e.B.linhas(QStringLiteral("select apelido,cpf from vendedor where recno=") + recno),
            QStringList{QStringLiteral("Bruninho|98765432100")});
  // Deleted by 12 after a0 read it: the save fails and inserts nothing.
  e.B.executa(QStringLiteral("delete from vendedor where recno=") + recno);
  editada.insert(QStringLiteral("apelido"), QStringLiteral("Outro"));
  EXPECT_THROW(GravaVendedor(editada, relida, QString(), QString(), e.A.Rede.get()), EDatabaseError);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedor where nome='Bruno Lima'")), QStringLiteral("0"));
}

// "12" stores the nickname "Bruno" while "a0" saves a person with it, after the
// check before the save passed: a new person, or one whose nickname "a0"
// changed to it. "a0" is refused with the register's message and writes
// nothing; the nickname stays with one person.
TEST_F(CadastroVendedorRegrasTest, ApelidoGravadoNoutraEstacaoDuranteASalvaERecusado) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char* caso;
    bool novo;
  } casos[] = {{"pessoa nova", true}, {"apelido trocado", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from vendedor");
    const QString carla = pessoa(QStringLiteral("Carla Dias"), QStringLiteral("Carla"));
    LinhaVendedor lida = linhaValida(), editada = linhaValida();
    if (!c.novo) {
      lida = {{"recno", carla}, {"nome", "Carla Dias"}, {"apelido", "Carla"}};
      editada = lida;
      editada.insert(QStringLiteral("apelido"), QStringLiteral("Bruno"));
    }
    ASSERT_FALSE(ContextoDoBanco(rede()).ApelidoExiste(QStringLiteral("Bruno"), lida.value(QStringLiteral("recno"))));
    bool recusado = false;
    e.B.duranteTransacao(
        {QStringLiteral("insert into vendedor (empresa,nome,apelido,sexo,tipo) values "
                        "('Loja','Bruno Souza','Bruno','M','VENDEDOR')")},
        [&] {
          try {
            GravaVendedor(editada, c.novo ? LinhaVendedor{} : lida, QString(), QString(), rede());
          } catch (const ERecusaLancamento& r) {
            recusado = true;
            EXPECT_EQ(r.mensagem(), u"ANA, já existe funcionário com este apelido !!!");
          }
        },
        1500);
    EXPECT_TRUE(recusado);
    EXPECT_EQ(p_.linhas("select nome from vendedor where apelido='Bruno'"), QStringList{"Bruno Souza"});
    EXPECT_EQ(p_.valor("select apelido from vendedor where recno=" + carla), "Carla");
  }
}

// "12" stores a person with the CPF (within the company) or the code (with
// duplicate codes refused) while "a0" saves a person with it, after the check
// before the save passed: "a0" is refused with the register's message and
// writes nothing. A CPF of another company is no clash.
TEST_F(CadastroVendedorRegrasTest, CpfECodigoGravadosNoutraEstacaoDuranteASalvaSaoRecusados) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaGlobal brasil{pais, QStringLiteral("BRASIL")};
  p_.executa("delete from cfblob where nome='vendedorduplicacodigo'");
  p_.executa("insert into cfblob (nome,status) values ('vendedorduplicacodigo','T')");
  const struct {
    const char* caso;
    bool novo;
    const char* coluna;
    const char* digitado;
    const char* de12;  // the person "12" stores: company, column value
    const char* recusa;  // empty: both stored
  } casos[] = {
      {"CPF de pessoa nova", true, "cpf", "52998224725", "'Loja','529.982.247-25'",
       "ANA, CPF de Número [ 52998224725 ] já existe para o Vendedor [ Eva Souza ] impossível duplicar !!!"},
      {"CPF trocado", false, "cpf", "529.982.247-25", "'Loja','52998224725'",
       "ANA, CPF de Número [ 529.982.247-25 ] já existe para o Vendedor [ Eva Souza ] impossível duplicar !!!"},
      {"CPF de outra empresa", true, "cpf", "529.982.247-25", "'Filial','529.982.247-25'", ""},
      {"código de pessoa nova", true, "codigo", "0007", "'Loja','0007'", "ANA, código já existe, verifique !!!"},
      {"código trocado", false, "codigo", "0007", "'Filial','0007'", "ANA, código já existe, verifique !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from vendedor");
    const QString carla = pessoa(QStringLiteral("Carla Dias"), QStringLiteral("Carla"));
    const QString coluna = QLatin1String(c.coluna);
    LinhaVendedor lida, editada = linhaValida();
    if (!c.novo) {
      lida = {{"recno", carla}, {"nome", "Carla Dias"}, {"apelido", "Carla"}, {"empresa", "Loja"}, {coluna, ""}};
      editada = lida;
    }
    editada.insert(coluna, QLatin1String(c.digitado));
    QString recusa;
    e.B.duranteTransacao({QStringLiteral("insert into vendedor (empresa,%1,nome,apelido,sexo,tipo) values "
                                         "(%2,'Eva Souza','Eva','F','VENDEDOR')")
                              .arg(coluna, QLatin1String(c.de12))},
                         [&] {
                           try {
                             GravaVendedor(editada, lida, QString(), QString(), rede());
                           } catch (const ERecusaLancamento& r) {
                             recusa = r.mensagem();
                           }
                         },
                         1500);
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    const QString guardados = p_.valor(QStringLiteral("select count(*) from vendedor where ") + coluna + "=" +
                                       EntreAspas(QLatin1String(c.digitado)) + " or nome='Eva Souza'");
    EXPECT_EQ(guardados, *c.recusa ? "1" : "2");
    EXPECT_EQ(p_.valor("select count(*) from vendedor where nome='Bruno Lima'"), c.novo && !*c.recusa ? "1" : "0");
  }
}

// a0 saves a new person in Loja, or moves Carla from Filial to Loja, from the
// companies its register listed, while 12 renames Loja to Matriz (its people
// following) or deletes it: stored just before a0's posting, or still being
// stored while it reads the company. Nothing is stored and a0 is told, where
// the person went in under a company no longer there.
TEST_F(CadastroVendedorRegrasTest, EmpresaRenomeadaOuExcluidaEmOutraEstacaoRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QStringList renomeia{"update empresa set descricao='Matriz' where descricao='Loja'",
                             "update vendedor set empresa='Matriz' where empresa='Loja'"};
  const struct {
    const char* caso;
    bool move;  // Carla's edit, else a new person
    QStringList de12;
    bool durante;
  } casos[] = {
      {"nova, renomeada antes", false, renomeia, false},
      {"nova, renomeada durante", false, renomeia, true},
      {"nova, excluída antes", false, {"delete from empresa where descricao='Loja'"}, false},
      {"movida, renomeada durante", true, renomeia, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from vendedor");
    p_.executa("delete from empresa where descricao in ('Loja','Matriz')");
    p_.executa("insert into empresa (descricao,ativo) values ('Loja','S')");
    const QString carla = pessoa(QStringLiteral("Carla Dias"), QStringLiteral("Carla"));
    p_.executa("update vendedor set empresa='Filial' where recno=" + carla);
    LinhaVendedor lida, editada = linhaValida();
    if (c.move) {
      lida = {{"recno", carla}, {"nome", "Carla Dias"}, {"apelido", "Carla"}, {"empresa", "Filial"}};
      editada = lida;
      editada.insert(QStringLiteral("empresa"), QStringLiteral("Loja"));
    }
    QString recusa;
    const auto grava = [&] {
      try {
        GravaVendedor(editada, lida, QString(), QString(), rede());
      } catch (const ERecusaLancamento& r) {
        recusa = r.mensagem();
      }
    };
    if (c.durante) {
      e.B.duranteTransacao(c.de12, grava, 1500);
    } else {
      kvtest::AntesDoComando outra([](const QString&) { return true; }, [&] {
        for (const QString& sql : c.de12) e.B.executa(sql);
      });
      grava();
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_EQ(recusa, "ANA, a empresa [Loja] foi alterada ou excluída em outra estação: nada foi gravado, escolha a "
                      "empresa novamente !!!");
    EXPECT_EQ(p_.valor("select group_concat(concat(nome,'/',empresa)) from vendedor"), "Carla Dias/Filial");
  }
}

TEST_F(CadastroVendedorRegrasTest, NovoNomePercorreOBancoOuNada) {
  const QString recno = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
  p_.executa(QStringLiteral("insert into venda (numero,vendedor) values ('1','Bruno Lima')"));
  p_.executa(QStringLiteral("insert into recpag (documento,cliente,tipo) values ('C1','Bruno Lima',5),('D1','Bruno Lima',1)"));
  p_.executa(QStringLiteral("insert into cliente (nome,vendedor) values ('Cli','Bruno Lima')"));
  const auto contagem = [&](const QString& nome) {
    return p_.valor(QStringLiteral("select concat((select count(*) from venda where vendedor=") + EntreAspas(nome) +
                    QStringLiteral("),'/',(select count(*) from recpag where cliente=") + EntreAspas(nome) +
                    QStringLiteral("),'/',(select count(*) from cliente where vendedor=") + EntreAspas(nome) +
                    QStringLiteral("),'/',(select count(*) from vendedor where nome=") + EntreAspas(nome) + QStringLiteral("))"));
  };
  LinhaVendedor lida = linhaValida();
  lida.insert(QStringLiteral("recno"), recno);
  lida.insert(QStringLiteral("nome"), QStringLiteral("Bruno Lima"));
  LinhaVendedor nova = lida;
  nova.insert(QStringLiteral("nome"), QStringLiteral("Bruno Souza"));

  // A failure in the middle of the cascade leaves every table as it was.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith(QStringLiteral("update cliente")) ? 1146 : 0; });
  EXPECT_ANY_THROW(GravaVendedor(nova, lida, QString(), QStringLiteral("Bruno Lima"), rede()));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(contagem(QStringLiteral("Bruno Lima")), u"1/2/1/1");

  QStringList avisos;
  GravaVendedor(nova, lida, QString(), QStringLiteral("Bruno Lima"), rede(), [&](const QString& a) { avisos << a; });
  // The commission row moves; the other account of the same name stays.
  EXPECT_EQ(contagem(QStringLiteral("Bruno Souza")), u"1/1/1/1");
  EXPECT_EQ(contagem(QStringLiteral("Bruno Lima")), u"0/1/0/0");
  EXPECT_TRUE(avisos.contains(QStringLiteral("Alterando Vendedor em Clientes. Aguarde um Instante !!!")));
  // An unchanged name touches nothing else.
  avisos.clear();
  LinhaVendedor mesma = nova;
  mesma.insert(QStringLiteral("tipo"), QStringLiteral("GERENTE"));
  GravaVendedor(mesma, nova, QString(), QStringLiteral("Bruno Souza"), rede(), [&](const QString& a) { avisos << a; });
  EXPECT_EQ(avisos, QStringList{QString()});
}

// 12 renames the employee, and its sales follow, after a0 read him; a0 renames
// him too: the sales follow from the name 12 stored, none is left behind.
TEST_F(CadastroVendedorRegrasTest, RenomeEmDuasEstacoesSegueONomeGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString recno = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
  p_.executa(QStringLiteral("insert into venda (numero,vendedor) values ('1','Bruno Lima')"));
  LinhaVendedor lida = linhaValida();
  lida.insert(QStringLiteral("recno"), recno);
  lida.insert(QStringLiteral("nome"), QStringLiteral("Bruno Lima"));
  LinhaVendedor de12 = lida, deA0 = lida;
  de12.insert(QStringLiteral("nome"), QStringLiteral("Bruno Silva"));
  deA0.insert(QStringLiteral("nome"), QStringLiteral("Bruno Souza"));
  GravaVendedor(de12, lida, QString(), QStringLiteral("Bruno Lima"), e.B.Rede.get());
  ASSERT_EQ(e.B.valor(QStringLiteral("select vendedor from venda")), QStringLiteral("Bruno Silva"));
  GravaVendedor(deA0, lida, QString(), QStringLiteral("Bruno Lima"), e.A.Rede.get());
  EXPECT_EQ(e.B.linhas(QStringLiteral("select concat((select nome from vendedor where recno=") + recno +
                       QStringLiteral("),'/',(select group_concat(vendedor) from venda))")),
            QStringList{QStringLiteral("Bruno Souza/Bruno Souza")});
  p_.roteiro.limpa();
}

TEST_F(CadastroVendedorRegrasTest, ExclusaoRecusadaOuComSeusDireitos) {
  const QString com = pessoa(QStringLiteral("Com Comissao"), QStringLiteral("Comis"));
  const QString venda = pessoa(QStringLiteral("Com Venda"), QStringLiteral("Vend"));
  const QString livre = pessoa(QStringLiteral("Livre"), QStringLiteral("Livre"));
  p_.executa(QStringLiteral("insert into recpag (documento,cliente,tipo) values ('C9','Com Comissao',6)"));
  p_.executa(QStringLiteral("insert into venda (numero,vendedor) values ('77','Com Venda')"));
  EXPECT_TRUE(RecusaExclusaoVendedor(QStringLiteral("Com Comissao"), rede()).startsWith(
      QStringLiteral("Este Registro está sendo Utilizado em Comissões Pagar / Pagas [C9]")));
  EXPECT_TRUE(RecusaExclusaoVendedor(QStringLiteral("Com Venda"), rede()).startsWith(
      QStringLiteral("Este Registro está sendo Utilizado em Movimento de Estoque [77]")));
  EXPECT_EQ(RecusaExclusaoVendedor(QStringLiteral("Livre"), rede()), QString());
  p_.executa(QStringLiteral("insert into visiemp (descricao,apelido) values ('Loja','Livre')"));
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("Livre"), QStringLiteral("F"));
  ASSERT_NE(p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + livre), u"0");
  EXPECT_TRUE(ExcluiVendedor(livre, livre, rede()).Excluido);
  EXPECT_EQ(p_.valor(QStringLiteral("select concat((select count(*) from vendedor where recno=") + livre +
                     QStringLiteral("),(select count(*) from visiemp where apelido='Livre'),(select count(*) from "
                                    "vensenblob where id_vendedor=") +
                     livre + QStringLiteral("))")),
            u"000");
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedor where recno in (") + com + u',' + venda + u')'), u"2");
}

TEST_F(CadastroVendedorRegrasTest, DireitosMarcarTudoNadaECopiar) {
  const QString ana = pessoa(QStringLiteral("Ana"), QStringLiteral("AnaU"));
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  const auto status = [&](const QString& id) {
    return p_.valor(QStringLiteral("select concat(sum(status='T'),'/',count(*)) from vensenblob where id_vendedor=") + id);
  };
  // None without rows creates every row withheld; all with rows grants them.
  DefineTodosDireitos(ana, QStringLiteral("AnaU"), QStringLiteral("Ana"), false, rede());
  const QString total = p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + ana);
  ASSERT_GT(total.toInt(), 100);
  EXPECT_EQ(status(ana), u"0/" + total);
  DefineTodosDireitos(ana, QStringLiteral("AnaU"), QStringLiteral("Ana"), true, rede());
  EXPECT_EQ(status(ana), total + u'/' + total);
  DefineTodosDireitos(bia, QStringLiteral("BiaU"), QStringLiteral("Bia"), true, rede());
  EXPECT_EQ(status(bia), total + u'/' + total);

  // A profile is copied from the active users with a password.
  p_.executa(QStringLiteral("update vendedor set direitosenha='x' where apelido='AnaU'"));
  EXPECT_TRUE(LoginsComPerfilDireitos(rede()).contains(QStringLiteral("AnaU")));
  EXPECT_FALSE(LoginsComPerfilDireitos(rede()).contains(QStringLiteral("BiaU")));
  // A new profile drops the rows and makes them again, granted or not.
  RecriaPerfilDireitos(bia, QStringLiteral("BiaU"), false, rede());
  EXPECT_EQ(status(bia), u"0/" + total);
  RecriaPerfilDireitos(bia, QStringLiteral("BiaU"), true, rede());
  EXPECT_EQ(status(bia), total + u'/' + total);

  // A double click writes that row only.
  const QString umId = p_.valor(QStringLiteral("select id_cfblob from vensenblob where id_vendedor=") + ana +
                                QStringLiteral(" order by recno limit 1"));
  EXPECT_TRUE(MarcaDireito(ana, umId, false, rede()));
  EXPECT_EQ(status(ana), QString::number(total.toInt() - 1) + u'/' + total);
  EXPECT_EQ(status(bia), total + u'/' + total);

  // The copy gives Bia exactly Ana's rights.
  const auto direitos = [&](const QString& id) {
    return p_.linhas(QStringLiteral("select nome,status,principal,mobile from vensenblob where id_vendedor=") + id +
                     QStringLiteral(" order by nome,principal"));
  };
  ASSERT_TRUE(CopiaPerfilDireitos(bia, QStringLiteral("AnaU"), rede()));
  EXPECT_EQ(direitos(bia), direitos(ana));
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where id_cfblob is null")), u"0");
  // An unknown source is refused and leaves the target as it was.
  EXPECT_FALSE(CopiaPerfilDireitos(bia, QStringLiteral("Ninguem"), rede()));
  EXPECT_EQ(direitos(bia), direitos(ana));
  // A failed copy leaves the target's rights as they were.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith(QStringLiteral("insert into vensenblob")) ? 1205 * 0 + 1146 : 0; });
  EXPECT_ANY_THROW(CopiaPerfilDireitos(bia, QStringLiteral("AnaU"), rede()));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(direitos(bia), direitos(ana));
  // Her own profile, picked from the list, leaves her rights as they are.
  const auto deAna = direitos(ana);
  ASSERT_FALSE(deAna.isEmpty());
  EXPECT_TRUE(CopiaPerfilDireitos(ana, QStringLiteral("AnaU"), rede()));
  EXPECT_EQ(direitos(ana), deAna);
}

// "Nenhum Direito" / "&Direito a Tudo..." for a person who had no row when
// asked, whose rows workstation "12" made meanwhile (his first login there,
// another supervisor's profile), or who had his rows while "12" brought them up
// to the catalogue: every row takes the status asked, where the rows "12" made
// kept theirs and only those it lacked took it, or the keys "12" added after
// the update kept their default.
TEST_F(CadastroVendedorRegrasTest, TodosOsDireitosComLinhasFeitasNoutraEstacaoTomamOStatusPedido) {
  QString nome;
  for (const QString& l : CatalogoSenhaBase())
    if (nome.isEmpty() && !l.trimmed().isEmpty()) nome = SeparaLinhaDireito(l).Nome;
  ASSERT_FALSE(nome.isEmpty());
  kvtest::TemposCurtosDaTrava tempos;
  kvtest::DuasEstacoes e(p_.amb);
  int n = 0;
  for (const bool comLinhas : {false, true})
    for (const bool concede : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1, %2")
                       .arg(concede ? u"tudo" : u"nenhum", comLinhas ? u"com linhas" : u"sem linhas")
                       .toStdString());
      const QString id = pessoa(QStringLiteral("Pessoa %1").arg(++n), QStringLiteral("P%1").arg(n));
      // His rows, every one at the other status, but for the key "12" adds.
      if (comLinhas) {
        ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, id, concede ? QStringLiteral("F") : QStringLiteral("T")));
        p_.executa(QStringLiteral("delete from vensenblob where id_vendedor=") + id + QStringLiteral(" and nome='") + nome +
                   u'\'');
      }
      kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), QStringLiteral("direitos vensenblob ") + id);
      outra.trabalhaQuandoEsperada(
          p_.roteiro, QStringLiteral("Aguardando outra estação gravar os direitos deste usuário..."),
          [&](TZConnection* b) {
            b->ExecuteDirect(QStringLiteral("insert into vensenblob (id_vendedor,nome,status) values (") + id +
                             QStringLiteral(",'") + nome + QStringLiteral("','") + (concede ? u'F' : u'T') +
                             QStringLiteral("')"));
          });
      DefineTodosDireitos(id, QString(), QStringLiteral("Ana"), concede, rede());
      outra.termina();
      EXPECT_TRUE(outra.esperada());
      const QString total = p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + id);
      ASSERT_GT(total.toInt(), 100);
      EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where status=") +
                         (concede ? QStringLiteral("'T'") : QStringLiteral("'F'")) +
                         QStringLiteral(" and id_vendedor=") + id),
                total);
    }
}

// The profile is made for the person on screen, whose login may be empty like
// another person's: never for that other person.
TEST_F(CadastroVendedorRegrasTest, PerfilDoFuncionarioSemLoginFicaComEle) {
  const QString outro = pessoa(QStringLiteral("Caio"), QString());
  const QString dele = pessoa(QStringLiteral("Dora"), QString());
  const auto linhas = [&](const QString& id) {
    return p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + id).toInt();
  };
  RecriaPerfilDireitos(dele, QString(), true, rede());
  EXPECT_GT(linhas(dele), 100);
  EXPECT_EQ(linhas(outro), 0);
  p_.executa(QStringLiteral("delete from vensenblob"));
  DefineTodosDireitos(dele, QString(), QStringLiteral("Dora"), false, rede());
  EXPECT_GT(linhas(dele), 100);
  EXPECT_EQ(linhas(outro), 0);
}

// "Criar direito a tudo" while workstation "12" keeps writing the same user's
// rights beyond the wait: the user keeps the rights he had, and is told why the
// profile was not made anew.
TEST_F(CadastroVendedorRegrasTest, PerfilRecriadoComDireitosPresosNoutraEstacaoMantemOsDireitos) {
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, bia, QStringLiteral("F")));
  const QString antes = p_.valor(
      QStringLiteral("select concat(count(*),'/',sum(status='T')) from vensenblob where id_vendedor=") + bia);
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::TemposCurtosDaTrava tempos(300);
  TTravaRede dela(QStringLiteral("direitos vensenblob ") + bia);
  ASSERT_TRUE(dela.Toma(e.B.Rede.get()));
  RecriaPerfilDireitos(bia, QStringLiteral("BiaU"), true, rede());
  EXPECT_EQ(p_.valor(QStringLiteral("select concat(count(*),'/',sum(status='T')) from vensenblob where id_vendedor=") +
                     bia),
            antes);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"Os direitos do usuário não foram recriados: outra estação ainda está fazendo isso. Tente de "
                        "novo em alguns minutos"});
  // Let go, the profile is made anew.
  dela.Libera();
  p_.roteiro.limpa();
  RecriaPerfilDireitos(bia, QStringLiteral("BiaU"), true, rede());
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*)=sum(status='T') from vensenblob where id_vendedor=") + bia), "1");
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
}

// "Criar direito a tudo" and "Criar sem direito nenhum" whose posting the server
// refuses halfway: the user keeps every row he had, as it was, and is told why.
TEST_F(CadastroVendedorRegrasTest, PerfilRecriadoQueFalhaMantemOsDireitos) {
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, bia, QStringLiteral("F")));
  p_.executa(QStringLiteral("update vensenblob set status='T',data='2001-01-01' where id_vendedor=") + bia +
             QStringLiteral(" and recno%3=0"));
  const QString estado =
      QStringLiteral(
          "select md5(group_concat(recno,nome,status,coalesce(data,''),id_cfblob order by recno)) from "
          "vensenblob where id_vendedor=") +
      bia;
  const QString antes = p_.valor(estado);
  for (const bool tudo : {true, false}) {
    SCOPED_TRACE(tudo);
    int lotes = 0;
    // The second batch of rows is refused.
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      return sql.startsWith(QStringLiteral("insert into vensenblob")) && ++lotes == 2 ? 1146 : 0;
    });
    p_.roteiro.limpa();
    RecriaPerfilDireitos(bia, QStringLiteral("BiaU"), tudo, rede());
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(p_.valor(estado), antes);
    ASSERT_EQ(p_.roteiro.textos().size(), 1);
    EXPECT_TRUE(p_.roteiro.textos().first().startsWith(u"Os direitos do usuário não foram recriados: "))
        << p_.roteiro.textos().first().toStdString();
  }
}

// "Copiar perfil" and the deletion of the person while workstation "12" is
// writing the same user's rights: each waits for it and, beyond the wait, writes
// nothing and says so.
TEST_F(CadastroVendedorRegrasTest, PerfilCopiadoOuFuncionarioExcluidoComDireitosPresosNoutraEstacaoNaoGrava) {
  const QString ana = pessoa(QStringLiteral("Ana"), QStringLiteral("AnaU"), QStringLiteral("direitosenha='x'"));
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, ana, QStringLiteral("T")));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, bia, QStringLiteral("F")));
  const QString estado =
      QStringLiteral("select md5(group_concat(recno,nome,status order by recno)) from vensenblob where id_vendedor=") +
      bia;
  const QString antes = p_.valor(estado);
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::TemposCurtosDaTrava tempos(300);
  TTravaRede dela(QStringLiteral("direitos vensenblob ") + bia);
  ASSERT_TRUE(dela.Toma(e.B.Rede.get()));
  EXPECT_FALSE(CopiaPerfilDireitos(bia, QStringLiteral("AnaU"), rede()));
  EXPECT_EQ(p_.valor(estado), antes);
  EXPECT_FALSE(ExcluiVendedor(bia, bia, rede()).Excluido);
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vendedor where recno=") + bia), "1");
  EXPECT_EQ(p_.valor(estado), antes);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"O perfil de direitos não foi copiado: outra estação ainda está fazendo isso. Tente de novo "
                         "em alguns minutos",
                         "O funcionário não foi excluído: outra estação ainda está fazendo isso. Tente de novo em "
                         "alguns minutos"}));
  dela.Libera();
  p_.roteiro.limpa();
  EXPECT_TRUE(CopiaPerfilDireitos(bia, QStringLiteral("AnaU"), rede()));
  EXPECT_EQ(p_.valor(QStringLiteral("select sum(status='T')=count(*) from vensenblob where id_vendedor=") + bia), "1");
}

// "Copiar perfil" from a user "12" is deleting (his row and his rights, not yet
// committed) when "a0" looks him up: the copy waits for the delete, finds the
// source gone and copies nothing, the target's rights as they were, where they
// were deleted and none copied, the user left without a single right row.
TEST_F(CadastroVendedorRegrasTest, PerfilDeUsuarioExcluidoNoutraEstacaoNaoApagaODestino) {
  const QString ana = pessoa(QStringLiteral("Ana"), QStringLiteral("AnaU"), QStringLiteral("direitosenha='x'"));
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, ana, QStringLiteral("T")));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, bia, QStringLiteral("F")));
  const QString estado =
      QStringLiteral("select concat(count(*),'/',sum(status='T')) from vensenblob where id_vendedor=") + bia;
  const QString antes = p_.valor(estado);
  ASSERT_NE(antes.left(2), u"0/");
  kvtest::DuasEstacoes e(p_.amb);
  bool copiou = true;
  e.B.duranteTransacao({QStringLiteral("delete from vendedor where recno=") + ana,
                        QStringLiteral("delete from vensenblob where id_vendedor=") + ana},
                       [&] { copiou = CopiaPerfilDireitos(bia, QStringLiteral("AnaU"), e.A.Rede.get()); });
  EXPECT_FALSE(copiou);
  EXPECT_EQ(p_.valor(estado), antes);
}

// The rights' lock lost while the user's rows are being brought into line
// ("12" took it over): no batch of confirmations or new rows is sent after it.
TEST_F(CadastroVendedorRegrasTest, DireitosAtualizadosParamNaTravaPerdida) {
  const QString bia = pessoa(QStringLiteral("Bia"), QStringLiteral("BiaU"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, bia, QStringLiteral("F")));
  // Old rows, and keys he lacks.
  p_.executa(QStringLiteral("update vensenblob set data='2001-01-01',testado='S' where id_vendedor=") + bia);
  p_.executa(QStringLiteral("delete from vensenblob where id_vendedor=") + bia + QStringLiteral(" and recno%4=0"));
  const QString estado =
      QStringLiteral(
          "select md5(group_concat(recno,nome,coalesce(data,''),coalesce(testado,'') order by recno)) "
          "from vensenblob where id_vendedor=") +
      bia;
  const QString antes = p_.valor(estado);
  kvtest::DuasEstacoes e(p_.amb);
  // Every progress point renews, so the loss is seen at the first one after it.
  const TemposTravaRede tempos = DefineTemposTravaRede({kvtest::PrazoCurtoDaTrava, 0, 120000, 20});
  TTravaRede dela(QStringLiteral("direitos vensenblob ") + bia);
  bool tomou = false;
  const bool feito =
      MontaDireitosUsuario(SessaoDoPrograma().Rede, bia, QStringLiteral("vensenblob"), [&](int n, int total) {
        if (n != total || tomou) return;
        e.B.executa(
            QStringLiteral("update travarede set validade=utc_timestamp()-interval 1 second where nome='direitos "
                           "vensenblob ") +
            bia + u'\'');
        tomou = dela.Toma(e.B.Rede.get());
      });
  DefineTemposTravaRede(tempos);
  EXPECT_TRUE(tomou);
  EXPECT_FALSE(feito);
  // Only the marks undone at the start (testado) differ: nothing was confirmed,
  // inserted or deleted after the loss.
  p_.executa(QStringLiteral("update vensenblob set testado='S' where id_vendedor=") + bia);
  EXPECT_EQ(p_.valor(estado), antes);
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_TRUE(p_.roteiro.textos().first().contains(u"a vez desta estação passou a outra antes do fim"));
}

TEST_F(CadastroVendedorRegrasTest, ArvoreOfereceOCatalogoInteiro) {
  // Every key the rights tree offers is a key of the catalogue, and every
  // catalogue key is offered, under a module of the page's list.
  const QString ana = pessoa(QStringLiteral("Ana"), QStringLiteral("AnaU"));
  AtivaPrimeiroAcesso(SessaoDoPrograma().Rede, QStringLiteral("AnaU"), QStringLiteral("F"));
  QSet<QString> catalogo;
  QSet<QString> modulos;
  for (const QString& linha : Variaveis->SenhaBase) {
    const OpcaoCatalogo o = SeparaLinhaDireito(linha);
    if (o.Nome.isEmpty()) continue;
    catalogo.insert(o.Nome.toLower());
    modulos.insert(o.Principal);
  }
  QSet<QString> oferecidas;
  for (const QString& entrada : ModulosDireitos()) {
    const QString modulo = ModuloDoCatalogo(entrada, QStringList(modulos.begin(), modulos.end()));
    for (const QString& l : p_.linhas(SqlArvoreDireitos(modulo, ana))) oferecidas.insert(l.section(u'|', 6, 6).toLower());
  }
  EXPECT_TRUE(oferecidas.subtract(catalogo).isEmpty());
  QSet<QString> todas;
  for (const QString& l : p_.linhas(QStringLiteral("select lower(nome) from vensenblob where id_vendedor=") + ana)) todas.insert(l);
  EXPECT_EQ(todas, catalogo);
  // Every module of the catalogue is on the page's list.
  for (const QString& m : modulos) {
    bool achou = false;
    for (const QString& e : ModulosDireitos()) achou = achou || ModuloDoCatalogo(e, {m}) == m;
    EXPECT_TRUE(achou) << m.toStdString();
  }
}

}  // namespace

namespace {

TEST(CadastroVendedorListagem, SalarioSoParaSupervisor) {
  const auto titulos = [](bool s) {
    QStringList r;
    for (const ColunaListagem& c : ColunasListagemSintetica(s)) r << c.Titulo + u':' + QString::number(c.Largura);
    return r.join(u' ');
  };
  EXPECT_EQ(titulos(false), u"Nome:150 Admissão:54 Função:80 Nascimento:58 Dados Bancários:84 Telefone:90 Endereco:130");
  EXPECT_EQ(titulos(true),
            u"Nome:150 Admissão:54 Função:80 Nascimento:58 Dados Bancários:84 Salário:60 Telefone:90 Endereco:120");
}

TEST_F(CadastroVendedorRegrasTest, DespesasTrabalhistasSoDosAtivosComSalario) {
  p_.executa(QStringLiteral("delete from vendedor"));
  p_.executa(QStringLiteral(
      "insert into vendedor (nome,salario,fgts,inss,alimentacao,demissao) values "
      "('Ativo',1000,80,110,200,null),('Demitido',900,0,0,0,'2020-01-01'),('SemSalario',0,0,0,50,null),"
      "('Maior',3000,null,null,null,null)"));
  // Monthly: the seven real amounts; FGTS, INSS and the others as 0 and out of the total.
  const auto linhas = [&](const QString& Colunas, bool ComFuncionario) {
    return p_.linhas(QStringLiteral("select ") + Colunas + QStringLiteral(" from (") +
                     SqlDespesasTrabalhistas(ComFuncionario) + QStringLiteral(") d order by total desc"));
  };
  EXPECT_EQ(linhas(QStringLiteral("nome,fgts,inss,round(total,2)"), false),
            (QStringList{"Maior|0|0|3000.00", "Ativo|0|0|1200.00"}));
  EXPECT_EQ(linhas(QStringLiteral("nome,round(total,2)"), true), (QStringList{"Maior|3000.00", "Ativo|1390.00"}));
}

// The list's cells: stripes by row number, the name cell in the other shade
// with the picture of the person's kind, the cell in focus yellow.
TEST(CorCelulaVendedorTest, FaixasNomeEFoco) {
  constexpr unsigned branco = 0xFFFFFF, azul = 0xFFEFDF, amarelo = 0x00FFFF;
  const struct {
    int linha;
    bool nome, focada, demitido, usuario;
    unsigned fundo;
    const char* figura;
  } casos[] = {
      {1, false, false, false, false, branco, ""},
      {2, false, false, false, false, azul, ""},
      {1, true, false, false, false, azul, "\\bmp\\vendedor.bmp"},
      {2, true, false, false, true, branco, "\\bmp\\usuario.bmp"},
      {3, true, false, true, true, azul, "\\bmp\\cancela.bmp"},
      {2, false, true, false, false, amarelo, ""},
  };
  for (const auto& c : casos) {
    const CelulaVendedor r = CorCelulaVendedor(c.linha, c.nome, c.focada, c.demitido, c.usuario);
    EXPECT_EQ(r.Fundo, c.fundo) << c.linha << c.nome << c.focada;
    EXPECT_EQ(r.Fonte, 0u);
    EXPECT_EQ(r.Figura, QLatin1String(c.figura)) << c.linha;
  }
}

}  // namespace

namespace {
// A change of Bruno's rights in the tests of a person another workstation
// deleted: what is done, returning the refusal it throws, if any; what the
// user is told.
struct MudancaDireitos {
  const char* nome;
  std::function<QString(const QString&, TZConnection*)> faz;
  const char* aviso;
};
// Every right of Bruno given (Concede) or withdrawn.
QString todosDireitosDeBruno(bool Concede, const QString& Id, TZConnection* Rede) {
  DefineTodosDireitos(Id, QStringLiteral("Bruno"), QStringLiteral("Bruno Lima"), Concede, Rede);
  return QString();
}
}  // namespace

// A person another workstation deleted while "a0" still showed him: giving him
// every right, none, a profile made anew, another user's profile copied, or his
// rights brought up to the catalogue writes no row under his id and tells the
// user he was deleted, where the rows of the whole catalogue (or the copied
// profile, announced as copied) were left behind for a user nobody is.
TEST_F(CadastroVendedorRegrasTest, DireitosDePessoaExcluidaEmOutraEstacaoNaoGravamLinhas) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString ana = pessoa(QStringLiteral("Ana"), QStringLiteral("AnaU"), QStringLiteral("direitosenha='x'"));
  ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, ana, QStringLiteral("T")));
  using Caso = MudancaDireitos;
  for (const Caso& c :
       {Caso{"direito a tudo", [](const QString& id, TZConnection* r) { return todosDireitosDeBruno(true, id, r); },
             "Os direitos do usuário não foram criados: o funcionário foi excluído em outra estação !!!"},
        Caso{"nenhum direito", [](const QString& id, TZConnection* r) { return todosDireitosDeBruno(false, id, r); },
             "Os direitos do usuário não foram criados: o funcionário foi excluído em outra estação !!!"},
        Caso{"perfil criado de novo",
             [](const QString& id, TZConnection* r) {
               RecriaPerfilDireitos(id, QStringLiteral("Bruno"), true, r);
               return QString();
             },
             "Os direitos do usuário não foram recriados: o funcionário foi excluído em outra estação !!!"},
        Caso{"perfil copiado de outro usuário",
             [](const QString& id, TZConnection* r) {
               try {
                 EXPECT_FALSE(CopiaPerfilDireitos(id, QStringLiteral("AnaU"), r));
               } catch (const ERecusaLancamento& x) {
                 return x.mensagem();
               }
               return QString();
             },
             "o perfil de direitos não foi copiado: o funcionário foi excluído em outra estação !!!"},
        Caso{"direitos atualizados pelo catálogo",
             [](const QString& id, TZConnection* r) {
               EXPECT_FALSE(MontaDireitosUsuario(r, id));
               return QString();
             },
             "Os direitos do usuário não foram atualizados: o funcionário foi excluído em outra estação !!!"}}) {
    SCOPED_TRACE(c.nome);
    p_.roteiro.limpa();
    const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
    e.B.executa(QStringLiteral("delete from vendedor where id_vendedor=") + id);
    const QString recusa = c.faz(id, e.A.Rede.get());
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + id), "0");
    QStringList ditos = p_.roteiro.textos();
    if (!recusa.isEmpty()) ditos << recusa;
    EXPECT_EQ(ditos, QStringList{QString::fromUtf8(c.aviso)});
    EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + ana),
              p_.valor(QStringLiteral("select count(*) from vensenblob where status='T' and id_vendedor=") + ana));
    p_.executa(QStringLiteral("delete from vensenblob where id_vendedor=") + id);
  }
}

// A person with rights rows whom another workstation deleted while "a0" still
// showed him: every right given or withdrawn, or one right marked, changes none
// of the rows left under his id and tells the user he was deleted, where the
// rows nobody holds were rewritten and nothing was said (or a marked right was
// told "refeitos em outra estação").
TEST_F(CadastroVendedorRegrasTest, DireitosDePessoaComLinhasExcluidaEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  using Caso = MudancaDireitos;
  for (const Caso& c :
       {Caso{"direito a tudo", [](const QString& id, TZConnection* r) { return todosDireitosDeBruno(true, id, r); },
             "Os direitos do usuário não foram alterados: o funcionário foi excluído em outra estação !!!"},
        Caso{"nenhum direito", [](const QString& id, TZConnection* r) { return todosDireitosDeBruno(false, id, r); },
             "Os direitos do usuário não foram alterados: o funcionário foi excluído em outra estação !!!"},
        Caso{"um direito marcado",
             [this](const QString& id, TZConnection* r) {
               const QString folha =
                   p_.valor(QStringLiteral("select id_cfblob from vensenblob where id_vendedor=") + id +
                            QStringLiteral(" order by recno limit 1"));
               try {
                 EXPECT_FALSE(MarcaDireito(id, folha, false, r));
               } catch (const ERecusaLancamento& x) {
                 return x.mensagem();
               }
               return QString();
             },
             "o direito não foi alterado: o funcionário foi excluído em outra estação !!!"}}) {
    SCOPED_TRACE(c.nome);
    const QString id = pessoa(QStringLiteral("Bruno Lima"), QStringLiteral("Bruno"));
    // Half his rights granted, so either way a write would show.
    ASSERT_TRUE(AtivaPrimeiroAcessoId(SessaoDoPrograma().Rede, id, QStringLiteral("F")));
    p_.executa(QStringLiteral("update vensenblob set status='T' where id_vendedor=") + id + QStringLiteral(" and recno%2=0"));
    const QStringList antes =
        p_.linhas(QStringLiteral("select recno,status from vensenblob where id_vendedor=") + id + QStringLiteral(" order by recno"));
    e.B.executa(QStringLiteral("delete from vendedor where id_vendedor=") + id);
    p_.roteiro.limpa();
    const QString recusa = c.faz(id, e.A.Rede.get());
    EXPECT_EQ(p_.linhas(QStringLiteral("select recno,status from vensenblob where id_vendedor=") + id +
                        QStringLiteral(" order by recno")),
              antes);
    QStringList ditos = p_.roteiro.textos();
    if (!recusa.isEmpty()) ditos << recusa;
    EXPECT_EQ(ditos, QStringList{QString::fromUtf8(c.aviso)});
    p_.executa(QStringLiteral("delete from vensenblob where id_vendedor=") + id);
  }
}
