/*
 * Settles the two-character number of this workstation, names and makes the tables that carry it,
 * and works out and checks the companies a user may work under. Each number passes through
 * numeroOuRecusa before it is stored through the NumeroEstacao pair, and the settings tables'
 * names, which are program-wide, are formed again from the stored number before those tables are
 * looked up. DefineNumeroMaquina runs the whole sequence and ends in NomeiaTabelasMaquina and
 * CriaConfiguracaoMaquina. On the company side, MontaEmpresasVisiveis fills the temporary table
 * that EmpresaPadraoInvalida later searches, so it has to run first. Refusals either end the work
 * through Abort or come back as a bool, depending on the function.
 */
#include "db/UntFuncoesGenericas_Maquina.h"
#include "platform/KvGravaArquivo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/CriadorTabelas.h"
#include "db/EstruturaApoio.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

// MontaEmpresasVisiveis does not write this text: it hands its own filter back in Filtro.
QString FiltroEmpresasVisiveis;

// Takes two unaccented letters or digits in either case: "B3" and "12" pass, while "7" fails, as
// nothing is padded. Lower-casing is left to the callers.
bool NumeroMaquinaValido(const QString& Numero) {
  static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9]{2}$"));
  return forma.match(Numero).hasMatch();
}

// The functions below reach the number through this pair of reader and writer, handed to them as a
// parameter, and not through the program's variable directly.
NumeroEstacao NumeroEstacaoDoPrograma() { return {NumeroDestaEstacao, DefineNumeroDestaEstacao}; }

namespace {

// The number read from a file or a table, lower-cased; "a0" when it is empty (a
// new workstation). A number of another form is never used nor mapped to another
// one (it becomes part of table names, and two tills mapped to one number would
// share one sale's work tables): it is refused with the valid form named and,
// where the program's chooser is installed, the user picks a number; otherwise
// the work ends here.
QString numeroOuRecusa(const NumeroEstacao& programa, const QString& numero) {
  // Trimmed before the test for empty, so a line of blanks counts as a new workstation too, and "
  // A3 " becomes "a3".
  const QString n = numero.trimmed().toLower();
  if (n.isEmpty()) return QStringLiteral("a0");
  if (NumeroMaquinaValido(n)) return n;
  GravaLog(QStringLiteral("ERRO"), QStringLiteral("Número de máquina inválido recusado [") + n.left(40) + u']');
  const QString texto = QStringLiteral("O número de máquina [") + n.left(40) +
                        QStringLiteral("] não é válido: o número da máquina tem dois caracteres, letras ou "
                                       "algarismos (por exemplo a0, b3 ou 12).");
  const QString titulo = QStringLiteral("Número de máquina inválido");
  // The order matters: the question is put only where a chooser exists, and the chooser opens only
  // after a "SIM". It reports just that it succeeded, so the number it stored is read back through
  // programa and must pass the same form check.
  if (EscolhaMaquinaInstalada() &&
      MostraMensagem(texto + QStringLiteral(" Deseja escolher o número desta máquina agora ? (Não fecha o programa)"),
                     titulo, QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM" &&
      EscolheNumeroMaquina() && NumeroMaquinaValido(programa.Le()))
    return programa.Le().toLower();
  MostraMensagem(texto + QStringLiteral(" A máquina não pode ser aberta com ele !!!"), titulo, QStringLiteral("OK"), 0,
                 clRed, 0, 0);
  // Leaving this way means a caller's Define, which waits for the value returned here, never runs
  // with a refused number.
  Abort();
}

// For the number a0 the names become configgrla0 and cfgrlbloba0. Call it after a change of number
// and before configuracaoExiste, which looks for whatever table is named at that moment.
void nomeiaTabelasConfiguracao(const QString& numero) {
  TabelaConfigMaquina = QStringLiteral("configgrl") + numero;
  TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + numero;
}

bool configuracaoExiste(TKvDb& conexoes) {
  return VerificaTabela(kv::estrutura::local(conexoes), TabelaConfigMaquina, QStringLiteral("recno"));
}

// The settings tables of the workstation numbered as it is now, filled from the
// workstation option catalogue given.
void criaConfiguracao(TKvDb& conexoes, const NumeroEstacao& numero, const QStringList& opcoes) {
  const QString atual = numero.Le();
  conexoes.CriaConfigMaq({atual, opcoes});
}

// The machine file of cloud mode ("\hal\maq.txt"): its first line.
QString arquivoMaquina(bool* existe) {
  QFile f(CaminhoPrograma(QStringLiteral("\\hal\\maq.txt")));
  *existe = f.open(QIODevice::ReadOnly | QIODevice::Text);
  // A file that opens but has an empty first line still counts as existing: DefineNumeroMaquina
  // then takes "a0" from it and does not look at maq.
  return *existe ? QTextStream(&f).readLine() : QString();
}

// The texts handed in begin with a comma because the user's name is put in front of them.
void aviso(const QString& apelido, const QString& texto, const QString& titulo) {
  MostraMensagem(apelido + texto, titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
}

void gravaArquivoMaquina(const QString& apelido, const QString& numero) {
  // Put in place whole: a disk that fills half-way never leaves a cut number.
  // One not written is told: the next start would not find this workstation's
  // number and would take another one.
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\hal\\maq.txt"));
  QString erro;
  // A failure here only warns and the start goes on with the number already settled. The line
  // break ends the one line that arquivoMaquina reads back.
  if (!GravaArquivoInteiro(arquivo, numero.toUtf8() + '\n', &erro))
    aviso(apelido, QStringLiteral(", não foi possível gravar o número desta estação [") + numero + QStringLiteral("] em ") +
              arquivo + QStringLiteral(" (") + erro + QStringLiteral("), verifique o disco antes de reiniciar !!!"),
          QStringLiteral("Atenção"));
}

}  // namespace

// Takes the number from the machine file, else from maq, else from the one the program already
// holds; a number in the settings row then replaces it. The result is written back to maq and the
// settings row, and to the file in cloud mode, so that the next start finds the same number
// wherever it looks.
void DefineNumeroMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero, const QStringList& OpcoesEstacao) {
  TZConnection* local = kv::estrutura::local(Conexoes);
  const auto escolhe = [&](const QString& numero) { Numero.Define(numeroOuRecusa(Numero, numero)); };
  bool arquivo = false;
  // Outside cloud mode the file is not even opened: arquivo stays false and the choice falls to
  // maq.
  const QString doArquivo = ChaveHalvani.isEmpty() ? QString() : arquivoMaquina(&arquivo);
  if (arquivo) {
    escolhe(doArquivo);
  } else if (VerificaTabela(local, QStringLiteral("maq"), QStringLiteral("numero"))) {
    // The first row: a number chosen for one run only may stand after it.
    escolhe(kvschema::Valor(local, QStringLiteral("select numero from maq order by recno limit 0,1")));
  } else {
    // Without maq the current number is kept, "a0" if it is empty. Its settings tables are made
    // first, then maq through GenericoDb where that exists.
    escolhe(Numero.Le());
    nomeiaTabelasConfiguracao(Numero.Le());
    if (!configuracaoExiste(Conexoes)) criaConfiguracao(Conexoes, Numero, OpcoesEstacao);
    if (GenericoDb) GenericoDb->CriaMaqDaEstacao(Numero.Le());
  }
  // The file and maq branches have only stored a number, so the tables still have to be named for
  // it before the settings row can be read.
  nomeiaTabelasConfiguracao(Numero.Le());
  if (!configuracaoExiste(Conexoes)) criaConfiguracao(Conexoes, Numero, OpcoesEstacao);
  // The settings row's number wins over maq and the file.
  const QString doConfig = kvschema::Valor(
      local, QStringLiteral("select numerocaixa from ") + TabelaConfigMaquina + QStringLiteral(" limit 0,1"));
  // A blank value is skipped here because numeroOuRecusa would turn it into "a0" and replace the
  // number just found. With a0 in maq and b3 in the settings row the number becomes b3, and
  // CriaConfiguracaoMaquina at the end names the settings tables for b3 and makes them if missing.
  if (!doConfig.trimmed().isEmpty()) escolhe(doConfig);
  const QString numero = Numero.Le();
  // Emptied before the insert so that one row is left: the next start reads the first row by
  // recno, and an older one would win over this number.
  kv::estrutura::executaLocal(local, QStringLiteral("delete from maq"));
  kv::estrutura::executaLocal(local, QStringLiteral("insert into maq (numero) VALUES (") + EntreAspas(numero) + u')');
  kv::estrutura::executaLocal(local, QStringLiteral("update ") + TabelaConfigMaquina +
                                         QStringLiteral(" set numerocaixa=") + EntreAspas(numero));
  if (!ChaveHalvani.isEmpty()) gravaArquivoMaquina(Conexoes.Rede.Operador(), numero);
  NomeiaTabelasMaquina(Conexoes, Numero);
  CriaConfiguracaoMaquina(Conexoes, Numero, OpcoesEstacao);
}

// Checks and stores the number again, so it can be called without DefineNumeroMaquina before it.
// Settings that already exist are left as they are.
void CriaConfiguracaoMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero, const QStringList& OpcoesEstacao) {
  Numero.Define(numeroOuRecusa(Numero, Numero.Le()));
  nomeiaTabelasConfiguracao(Numero.Le());
  if (!configuracaoExiste(Conexoes)) {
    MostraAlerta(QStringLiteral("Criando configuração..."));
    criaConfiguracao(Conexoes, Numero, OpcoesEstacao);
    MostraAlerta(QString());
  }
}

void NomeiaTabelasMaquina(TKvDb& Conexoes, const NumeroEstacao& Numero) {
  Numero.Define(numeroOuRecusa(Numero, Numero.Le()));
  // In cloud mode this workstation gets no grademovimento copy of its own, but its number has been
  // checked and stored all the same.
  if (!ChaveHalvani.isEmpty()) return;
  TZConnection* rede = &Conexoes.Rede;
  // The number is settled above: never empty, lower case.
  const QString grade = QStringLiteral("grademovimento") + Numero.Le();
  // The one-row select serves as the test that the copy exists; for a0 that is grademovimentoa0 on
  // the shared connection.
  if (ExisteArquivoMySql(rede, QStringLiteral("select recno from ") + grade + QStringLiteral(" limit 0,1"))) {
    // A copy made by an earlier version lacks the column naming the line's
    // table: it gets it, and its rows, the adjustment's cells under their
    // product's code, are told so.
    if (ExisteCampo(rede, grade, QStringLiteral("tabela")) == 1 &&
        ExecutaSql(QStringLiteral("alter table ") + grade + QStringLiteral(" add tabela varchar(10)"), rede, false))
      ExecutaSql(QStringLiteral("update ") + grade + QStringLiteral(" set tabela='ajuste' where tabela is null"),
                 rede, false);
    // An existing copy stops here: the structure and the index below are given only to a new one.
    return;
  }
  // The copy takes the structure of the shared table, which a new database may
  // not have yet.
  if (!VerificaTabela(rede, QStringLiteral("grademovimento"), QStringLiteral("recno")) && GenericoDb)
    GenericoDb->CriaGradeMovimento(nullptr, rede);
  // Made as the shared table is, with its key.
  QString erro;
  // A copy that could not be made is logged, not shown to the user, and does not stop the start.
  if (!CriaTabelaComo(rede, grade, QStringLiteral("grademovimento"), &erro))
    GravaLog(QStringLiteral("Executa sql Rede"), grade + QStringLiteral(": ") + erro);
  IndexaSql(QStringLiteral("rede"), grade, QStringLiteral("id_venid_gra"), QStringLiteral("id_vendadet,id_grade"), rede);
}

// Rebuilds the list of companies for this login: the temporary table is emptied first, so no row
// of an earlier login stays in it. The same names come back in Visiveis, and as a condition in
// Filtro.
EmpresasDoUsuario MontaEmpresasVisiveis(TKvDb& Conexoes, const TLogin& Login, const QString& TabelaEmpresas) {
  EmpresasDoUsuario empresas;
  LimpaTabela(Conexoes, TabelaEmpresas, QStringLiteral("tmp"));
  TZConnection* rede = &Conexoes.Rede;
  // Adds to the list and to the temporary table together, so that both hold the same companies in
  // the same order.
  auto insere = [&](const QString& id, const QString& nome) {
    empresas.Visiveis << nome;
    ExecutaSqlTmp(Conexoes,
                  QStringLiteral("insert into ") + TabelaEmpresas + QStringLiteral(" (id_empresa,descricao) VALUES (") +
                      (id.trimmed().isEmpty() ? QStringLiteral("0") : EntreAspas(id)) + u',' + EntreAspas(nome) +
                      u')');  // a company listed without its row has no number: 0
  };
  // This kind of login sees the one company "Revenda" whatever its ativo says, and Grupo stays
  // empty.
  if (Login.Tipo == u"Revenda") {
    insere(kvschema::Valor(rede, QStringLiteral("select id_empresa from empresa where descricao='Revenda' limit 0,1")),
           QStringLiteral("Revenda"));
  } else {
    // The null test is needed: in SQL a null ativo compared with 'N' is not true, and companies
    // that never had the field filled would drop out of the group.
    empresas.Grupo = kvschema::Coluna(
        rede, QStringLiteral("select descricao from empresa where ativo<>'N' or ativo is null order by descricao"));
    QString erro;
    const QList<QStringList> vistas = kvschema::LeSql(
        rede, QStringLiteral("select descricao from visiemp where apelido=") + EntreAspas(Login.Apelido), &erro);
    // No rows and a failed read must be told apart: a user without rows in visiemp sees the whole
    // group, so a failed read taken for that would open every company to a restricted user. After
    // an error nothing is listed.
    if (erro.isEmpty()) {
      QStringList candidatas;
      if (vistas.isEmpty()) {
        candidatas = empresas.Grupo;
      } else {
        for (const QStringList& r : vistas) candidatas << r.value(0);
      }
      for (const QString& nome : candidatas) {
        const QStringList empresa =
            kvschema::Linha(rede, QStringLiteral("select ativo,id_empresa from empresa where descricao=") +
                                      EntreAspas(nome) + QStringLiteral(" limit 0,1"));
        const QString ativo = empresa.value(0);
        // An empty ativo counts as active. A name in visiemp without a row in empresa also reads
        // as empty here, so it is listed, with the number 0.
        if (ativo.isEmpty() || ativo == u"S") insere(empresa.value(1), nome);
      }
    }
  }
  QStringList condicoes;
  for (const QString& nome : empresas.Visiveis) condicoes << QStringLiteral("Empresa=") + EntreAspas(nome);
  // Two companies A and B give (Empresa=A or Empresa=B), each name quoted. The parentheses let the
  // text be joined to other conditions with "and" without the "or" spilling over. No companies
  // give an empty text.
  empresas.Filtro = condicoes.isEmpty() ? QString() : u'(' + condicoes.join(QStringLiteral(" or ")) + u')';
  return empresas;
}

// Returns quietly when a number is there; otherwise the message is shown and Abort keeps the
// caller's next steps from running.
void ExigeNumeroCaixa(const QString& Numero, const QString& Apelido) {
  if (!Numero.isEmpty()) return;
  aviso(Apelido,
        QStringLiteral(", é obrigatório definir o número do caixa, vá em Utilitários, Configuração, "
                       "página Micro Local, Número do Caixa, é importante não repetir "
                       "essa informação em outro caixa pois esse conteúdo é local e a "
                       "repetição certamente causará problemas na unificação dos dados "
                       "no servidor."),
        QStringLiteral("Atenção"));
  Abort();
}

// Unlike EmpresaPadraoInvalida, which answers with a bool, a refusal here shows its message and
// leaves through Abort, so a caller has no result to test.
void ExigeEmpresaPadrao(TKvDb& Conexoes, const QString& Empresa, const QString& Apelido) {
  const QString titulo = QStringLiteral("Configuração Incompleta");
  if (Empresa.isEmpty()) {
    aviso(Apelido,
          QStringLiteral(", você não definiu na configuração qual o nome da empresa para assumir em todas as "
                         "movimentações  que serão realizadas no sistema. Entre na configuração e defina para "
                         "solucionar o problema."),
          titulo);
    Abort();
  }
  if (TabelaComRegistro(QStringLiteral("empresa"), QString(), QString(), QString(), 0, &Conexoes.Rede)) return;
  if (LocalizaCampoExtra(QStringLiteral("empresa"), &Conexoes.Rede, QStringLiteral("Descricao"), Empresa,
                         QStringLiteral("recno"))
          .isEmpty()) {
    aviso(Apelido,
          QStringLiteral(", a empresa [") + Empresa +
              QStringLiteral("] definida no arquivo de configuração não foi encontrada na tabela de empresas. "
                             "Entre na configuração global para solucionar o problema."),
          titulo);
    Abort();
  }
}

// True means the company can't be used and the user has already been told why, so the caller need
// not add a message. The checks go from general to particular and stop at the first that fails: no
// companies at all, name not found, inactive, not among those this user sees.
bool EmpresaPadraoInvalida(const QString& Empresa, const QString& Apelido, TZConnection* Rede, TZConnection* Tmp,
                           const QString& TabelaEmpresas) {
  // Hides the function of the same name above, so that the user's name need not be passed at each
  // call.
  const auto aviso = [&Apelido](const QString& texto, const QString& titulo) {
    MostraMensagem(Apelido + texto, titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  if (!kvschema::TemLinha(Rede, QStringLiteral("select Recno,Descricao,Ativo from empresa limit 0,1"))) {
    aviso(QStringLiteral(", sua tabela de empresas está vazia, você precisa definir ao menos 1 empresa e "
                         "configura-la  como sendo empresa padrão. Verifique !!!"),
          QStringLiteral("Configuração Incompleta"));
    return true;
  }
  // Comes after the check for an empty table, which is reported even when no company is set. A
  // missing name is not invalid here; ExigeEmpresaPadrao is the one that refuses it.
  if (Empresa.isEmpty()) return false;
  const QString empresa =
      QStringLiteral(", a empresa [") + Empresa + QStringLiteral("] definida no arquivo de configuração ");
  const QString titulo = QStringLiteral("Configuração Incorreta");
  const QList<QStringList> achada = kvschema::Linhas(
      Rede, QStringLiteral("select descricao,ativo from empresa where descricao=") + EntreAspas(Empresa));
  if (achada.isEmpty()) {
    aviso(empresa + QStringLiteral(" não foi encontrada na tabela de empresas entre na configuração para resolver "
                                   "este problema."),
          titulo);
    return true;
  }
  // Only "N" is inactive: a null or empty ativo passes, as it does in MontaEmpresasVisiveis.
  if (achada.first().value(1) == u"N") {
    aviso(empresa + QStringLiteral(" esta marcada como inativa e não pode ser utilizada ou você reativa a empresa na "
                                   "tabela de empresas ou define outra  empresa na configuração."),
          titulo);
    return true;
  }
  // Searches the temporary table that MontaEmpresasVisiveis filled for this login, on the Tmp
  // connection and not the shared one. Before it is filled, a valid company would be refused here.
  if (LocalizaCampoExtra(TabelaEmpresas, Tmp, QStringLiteral("descricao"), Empresa, QStringLiteral("recno"))
          .isEmpty()) {
    aviso(empresa + QStringLiteral(" não foi encontrada na relação de empresas que você tem acesso verifique com o "
                                   "seu Administrador do sistema !!!"),
          QStringLiteral("Direito a empresa"));
    return true;
  }
  return false;
}
