#include "app/FrSenhaEnRegras.h"
#include "platform/KvGravaArquivo.h"

#include <QFile>

#include "app/FrmVariaveisConfiguracao.h"
#include "app/FrmVariaveisRotinas.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/DireitosUsuario.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/OpcoesConfiguracao.h"
#include "db/TravaEstacao.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

using kvrede::rede;

QString nomeModuloTitulo() {
  const QString modulo = ModuloEmExecucao();
  return modulo == u"DURUDUD" ? QStringLiteral("Brisvel") : PrimeiraMaiuscula(modulo);
}

RecusaLogin recusa(const QString& texto, const QString& titulo, const QString& tipo, CampoLogin foco) {
  return {texto, titulo, tipo, foco};
}

// The stored verifier of a user (vendedor or revenda), with its recno; false when
// the name is not there.
bool leSenha(const QString& tabela, const QString& apelido, QString& recno, QString& armazenada) {
  const QStringList l = kvschema::Linha(rede(), QStringLiteral("select recno,coalesce(direitosenha,'') from ") +
                                                    tabela + QStringLiteral(" where apelido=") + EntreAspas(apelido) +
                                                    QStringLiteral(" limit 0,1"));
  if (l.isEmpty()) return false;
  recno = l.value(0);
  armazenada = l.value(1);
  return true;
}

// Stores the verifier of senha in place of Lida, the value the check read, only
// while the row still holds it: false, with nothing written, when another
// workstation changed the password since (a reset in the register); Lida then
// takes the value stored here. A failed write raises.
bool gravaSenha(const QString& tabela, const QString& recno, QString& Lida, const QString& senha) {
  const QString verificador = GeraVerificadorSenha(senha);
  if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + tabela +
                                       QStringLiteral(" set direitosenha=:nova where recno=:recno and "
                                                      "coalesce(direitosenha,'')=:lida"),
                                   {{QStringLiteral("nova"), verificador},
                                    {QStringLiteral("recno"), recno},
                                    {QStringLiteral("lida"), Lida}},
                                   rede()) == 0)
    return false;
  Lida = verificador;
  return true;
}

// The typed password against the stored value: the verifier, or the older
// transform of 20 or 10 characters, which is then stored again as a verifier
// (armazenada then holds it). A password changed elsewhere before that store
// no longer matches.
bool confere(const QString& tabela, const QString& recno, QString& armazenada, const QString& senha) {
  if (senha.isEmpty() || armazenada.isEmpty()) return false;
  bool regravar = false;
  bool ok = VerificaSenha(senha, armazenada, &regravar);
  if (!ok && armazenada.trimmed() == CodificaSenha(senha, 10).trimmed()) ok = regravar = true;
  if (ok && regravar) {
    try {
      ok = gravaSenha(tabela, recno, armazenada, senha);
    } catch (const EDatabaseError& e) {
      // The password matched: it enters, and is stored again at the next entry.
      GravaLog(QStringLiteral("Senha"), QStringLiteral("Senha não regravada: ") + e.Message());
    }
  }
  return ok;
}

// The master password of the network settings: kept only as a verifier
// (GeraVerificadorSenha); unset, empty or any other stored value opens nothing.
bool senhaMestre(const QString& senha, const QString& apelido) {
  if (senha.isEmpty()) return false;
  const QString mestre = kvschema::Valor(rede(), QStringLiteral("select SenhaMestre from configgeral limit 0,1"));
  if (!mestre.startsWith(QLatin1String("PBKDF2$"))) return false;
  const bool ok = VerificaSenha(senha, mestre);
  if (ok) GravaLog(QStringLiteral("Senha"), QStringLiteral("Acesso com a senha mestre do usuário [") + apelido + u']');
  return ok;
}

// The user of a panel and his password: the refusal (logged under Operacao) of a
// name not found or a password that does not match; recno of the user when both pass.
RecusaLogin confereUsuario(const QString& Apelido, const QString& Senha, const QString& Operacao,
                           const QString& NaoEncontrado, const QString& NaoConfere, CampoLogin FocoSenha,
                           QString& Recno, QString* Armazenada = nullptr) {
  QString armazenada;
  if (!leSenha(QStringLiteral("vendedor"), Apelido, Recno, armazenada)) {
    GravaLog(Operacao, QStringLiteral("Usuário Incorreto"), Apelido);
    return recusa(NaoEncontrado, QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Usuario);
  }
  if (!confere(QStringLiteral("vendedor"), Recno, armazenada, Senha)) {
    GravaLog(Operacao, QStringLiteral("Senha Incorreta"), Apelido);
    return recusa(Apelido + NaoConfere, QStringLiteral("Atenção"), QStringLiteral("OK"), FocoSenha);
  }
  if (Armazenada) *Armazenada = armazenada;
  return {};
}

enum class Senhas { Nenhuma, Existem, Falha };

// Whether any user has a password; a read that fails says so instead of "none":
// the first-user path must never open on an error.
Senhas usuariosComSenha(bool ExcluiModelo) {
  QString erro;
  const QList<QStringList> l =
      kvschema::LeSql(rede(),
                      QStringLiteral("select count(*) from vendedor where direitosenha<>'' and ") +
                          (ExcluiModelo ? QStringLiteral("tipousuario<>'MODELO' and ") : QString()) +
                          QStringLiteral("direitosenha is not null"),
                      &erro);
  bool ok = false;
  const qlonglong n = l.value(0).value(0).toLongLong(&ok);
  if (!erro.isEmpty() || !ok) return Senhas::Falha;
  return n == 0 ? Senhas::Nenhuma : Senhas::Existem;
}

enum class PrimeiroUsuario { Criado, DeOutraEstacao, Recusado };

// The count of the users of a nickname, read with the name bound; -1 when the
// read failed.
qlonglong usuariosDoApelido(const QString& Apelido) {
  try {
    TZQuery q(rede());
    q.SQL.SetText(QStringLiteral("select count(*) from vendedor where apelido=:apelido"));
    q.ParamByName(QStringLiteral("apelido"))->SetAsString(Apelido);
    q.Open();
    return q.Fields(0)->AsLargeInt();
  } catch (const EDatabaseError&) {
    return -1;
  }
}

// The first user, the supervisor with every right, made under the network lock
// of the first user's creation: two workstations showing the first password at
// once make one first user between them. Inside the lock the users are read
// again (another workstation may have made the first user while this one
// waited) and the name is checked again; his row, his password and his rights
// then go in as one posting, whose insert is made only while no user holds the
// name (counted), so that a row of that name stored meanwhile by a writer
// outside the lock refuses it too. A failure leaves nothing of him, and the next
// try makes him whole: a first supervisor without his rights could never grant any.
PrimeiroUsuario criaPrimeiroUsuario(const QString& Nome, const QString& Senha, RecusaLogin& Recusa) {
  const QString jaExiste =
      Nome + QStringLiteral(", já existe um usuário com este nome, a primeira senha deve criar um usuário novo !!!");
  const auto recusado = [&](const QString& Texto, CampoLogin Foco) {
    Recusa = recusa(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Foco);
    return PrimeiroUsuario::Recusado;
  };
  const QString semLeitura = QStringLiteral("Não foi possível ler o cadastro de usuários, tente outra vez !!!");
  const QString semDireitos = QStringLiteral("Os direitos do primeiro usuário não foram criados, tente outra vez !!!");
  const QString naoCriado = QStringLiteral("O primeiro usuário não foi criado, tente outra vez !!!");
  const QString verificador = GeraVerificadorSenha(Senha);
  PrimeiroUsuario r = PrimeiroUsuario::Recusado;
  ExecutaComTravaRede(
      rede(),
      {QStringLiteral("primeiro usuario"), QStringLiteral("Aguardando outra estação criar o primeiro usuário..."),
       QStringLiteral("O primeiro usuário não foi criado")},
      [&](VezTravaRede& vez) {
        switch (usuariosComSenha(false)) {
          case Senhas::Falha:
            r = recusado(semLeitura, CampoLogin::Senha);
            return;
          case Senhas::Existem:
            r = PrimeiroUsuario::DeOutraEstacao;
            return;
          case Senhas::Nenhuma:
            break;
        }
        // A user already registered (without a password) is never taken over by
        // whoever types his name first.
        const qlonglong doApelido = usuariosDoApelido(Nome);
        if (doApelido != 0) {
          r = recusado(doApelido < 0 ? semLeitura : jaExiste, CampoLogin::Usuario);
          return;
        }
        QString erro;
        const qint64 id = ProximoCodigo(rede(), QStringLiteral("vendedor"), QStringLiteral("id_vendedor"), &erro,
                                        AcimaDosVendedores(rede()));
        if (id <= 0) {
          GravaLog(QStringLiteral("Senha"), QStringLiteral("Primeiro usuário sem código: ") + erro, Nome);
          r = recusado(naoCriado, CampoLogin::Senha);
          return;
        }
        QString nomeTomado;
        const bool criado = CriaUsuarioComDireitos(
            rede(), QString::number(id), QStringLiteral("T"),
            [&] {
              const qint64 gravadas = ExecutaSqlLancamentoContando(
                  QStringLiteral("insert into vendedor (id_vendedor,tipousuario,salario,apelido,nome,empresa,sexo,"
                                 "direitosenha) select :id,'SUPERVISOR',1,:apelido,:nome,'Empresa','M',:senha from "
                                 "dual where not exists (select 1 from vendedor where apelido=:tomado)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("apelido"), Nome},
                   {QStringLiteral("nome"), Nome},
                   {QStringLiteral("senha"), verificador},
                   {QStringLiteral("tomado"), Nome}},
                  rede());
              if (gravadas != 1) throw ERecusaLancamento(jaExiste);
            },
            nomeTomado, &vez);
        if (criado) r = PrimeiroUsuario::Criado;
        else if (nomeTomado.isEmpty()) r = recusado(semDireitos, CampoLogin::Senha);
        else r = recusado(nomeTomado, CampoLogin::Usuario);
      });
  if (r != PrimeiroUsuario::Recusado || !Recusa.Aceito()) return r;
  // The turn was not had, or was lost before anything was written (the user was
  // told why).
  return recusado(naoCriado, CampoLogin::Senha);
}

}  // namespace

QString TituloAcesso(bool ComVersao) {
  QString t =
      QStringLiteral(" Acesso ao ") + nomeModuloTitulo() + QStringLiteral(" - ") + PrimeiraMaiuscula(NomeEdicao);
  if (ComVersao) t += QStringLiteral(" - ") + VersaoPrograma;
  return t;
}

namespace {

// The run marker holds the workstation number of the program that wrote it. A
// marker of another number that a running program holds (a second workstation
// opened from the same folder) tells of no crash and stays that program's.
// How the user being checked enters ("Usuário" or "Revenda"); the loading of the
// user that follows reads it.
void defineTipoLogin(const QString& Tipo) {
  TLogin l = LoginAtual();
  l.Tipo = Tipo;
  DefineLoginAtual(l);
}

bool marcaDeOutroPrograma(const QString& Marca) {
  QFile f(Marca);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QString numero = QString::fromUtf8(f.readLine()).trimmed().toLower();
  return !numero.isEmpty() && numero != NumeroMaquina &&
         EstacaoAbertaEmOutroPrograma(KvDb ? &KvDb->Rede : nullptr, numero);
}

}  // namespace

PreparoLogin PreparaLogin() {
  PreparoLogin p;
  if (!ApelidoLogado.isEmpty()) {
    ExecutaSqlSemReplicacao(
        QStringLiteral("update usuario set dataatividade=null where usuario=") + EntreAspas(ApelidoLogado), rede(),
        false);
    if (!marcaDeOutroPrograma(ArquivoMarcaExecucao())) QFile::remove(ArquivoMarcaExecucao());
    GravaLog(QStringLiteral("Saída"), QStringLiteral("Saída do Sistema ") + SistemaEmExecucao());
    DefineLoginAtual({});
    if (KvDb) KvDb->DefineOperador(QString());
    LimpaUsuarioLogado();
    DefineDireitosDoLogado({});
  }
  p.ServidorLoginRede =
      kvschema::Valor(rede(), QStringLiteral("select EnderecoServidorLoginRede from configgeral limit 0,1"));
  p.PrimeiraSenha = usuariosComSenha(true) == Senhas::Nenhuma;
  MontaUsuarios();
  p.Usuarios = Variaveis->LbxUsuariosAtivos;
  return p;
}

EntradaLogin VerificaEntrada(const QString& Nome, const QString& Senha, const QStringList& Usuarios,
                             bool JaVerificada) {
  EntradaLogin e;
  AtualizaDataHoraServidor();
  if (!kvschema::TemLinha(rede(), QStringLiteral("select 1 from information_schema.tables where table_schema="
                                                 "database() and table_name=") +
                                      EntreAspas(TabelaLogAtual)))
    CriaTabelaLog();
  const QString nome = Nome.trimmed();
  if (!nome.isEmpty()) {
    if (kvschema::TemLinha(rede(), QStringLiteral("select recno from usuario where usuario=") + EntreAspas(nome) +
                                       QStringLiteral(" and bloqueio='S' limit 0,1"))) {
      e.Recusa = recusa(nome + QStringLiteral(", este usuário foi bloqueado pelo supervisor, ") +
                            QStringLiteral("provavelmente por motivo de atualização de versão do Sistema, entre em ") +
                            QStringLiteral("contato com o supervisor. O sistema será desligado automaticamente !!!"),
                        QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), CampoLogin::Usuario);
      return e;
    }
    // The list the window showed was read when it opened: a user dismissed, left
    // without a password or deactivated at another workstation since is looked
    // for among the active users as they are now.
    bool naLista = Usuarios.isEmpty();
    if (!naLista) {
      MontaUsuarios();
      for (const QString& u : Variaveis->LbxUsuariosAtivos)
        naLista = naLista || u.compare(nome, Qt::CaseInsensitive) == 0;
    }
    if (!naLista) {
      e.Recusa = recusa(nome + QStringLiteral(", usuário não encontrado !!!"), QStringLiteral("Atenção !!!"),
                        QStringLiteral("ERRO"), CampoLogin::Usuario);
      return e;
    }
  } else {
    e.Recusa = recusa(QStringLiteral("defina primeiro o nome do usuário !!!"), QStringLiteral("Atenção"),
                      QStringLiteral("OK"), CampoLogin::Usuario);
    return e;
  }
  if (KvTempo) KvTempo->TmRelogioTimer(nullptr);

  const Senhas senhas = usuariosComSenha(false);
  if (senhas == Senhas::Falha) {
    e.Recusa = recusa(QStringLiteral("Não foi possível ler o cadastro de usuários, tente outra vez !!!"),
                      QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Senha);
    return e;
  }
  if (senhas == Senhas::Nenhuma) {
    if (Senha.isEmpty()) {
      e.Recusa = recusa(QStringLiteral("Sua senha não pode ficar em Branco. Verifique !!!"), QStringLiteral(" Atenção"),
                        QStringLiteral("OK"), CampoLogin::Senha);
      return e;
    }
    switch (criaPrimeiroUsuario(nome, Senha, e.Recusa)) {
      case PrimeiroUsuario::Criado:
        e.Primeira = true;
        break;
      case PrimeiroUsuario::DeOutraEstacao:
        // Another workstation made the first user meanwhile: this login goes
        // on as any other, against the users there are now.
        break;
      case PrimeiroUsuario::Recusado:
        return e;
    }
  }

  QString recno, armazenada;
  if (leSenha(QStringLiteral("vendedor"), nome, recno, armazenada)) {
    const bool ok =
        JaVerificada || confere(QStringLiteral("vendedor"), recno, armazenada, Senha) || senhaMestre(Senha, nome);
    if (!ok) {
      GravaLog(QStringLiteral("Senha"), QStringLiteral("Senha Incorreta"), nome);
      e.Recusa = recusa(nome + QStringLiteral(" Sua senha não confere, Fale com seu Gerente."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Senha);
      return e;
    }
    defineTipoLogin(QStringLiteral("Usuário"));
  } else if (leSenha(QStringLiteral("revenda"), nome, recno, armazenada)) {
    // A reseller enters with his own password and the resellers' rights.
    defineTipoLogin(QStringLiteral("Revenda"));
    if (!confere(QStringLiteral("revenda"), recno, armazenada, Senha)) {
      GravaLog(QStringLiteral("Senha"), QStringLiteral("Senha Incorreta"), nome);
      e.Recusa = recusa(nome + QStringLiteral(" Sua senha não confere, Fale com seu Gerente."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Senha);
      return e;
    }
  } else {
    defineTipoLogin(QStringLiteral("Revenda"));
    GravaLog(QStringLiteral("Senha"), QStringLiteral("Usuário Incorreto"), nome);
    e.Recusa = recusa(QStringLiteral("Nome de Usuário não Encontrado"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                      CampoLogin::Usuario);
    return e;
  }
  e.IdVendedor = TipoLogin == u"Revenda"
                     ? recno
                     : kvschema::Valor(rede(), QStringLiteral("select id_vendedor from vendedor where "
                                                              "apelido=") +
                                                   EntreAspas(nome));
  return e;
}

bool MostraProverbios() {
  const QString modulo = ModuloEmExecucao();
  if (!TemDireito(QStringLiteral("biblia")) || modulo == u"CALIMO" || modulo == u"VOX") return false;
  return !kvschema::Valor(rede(), QStringLiteral("select recno from biblia limit 0,1")).isEmpty();
}

void CarregaUsuarioLogado(const QString& Nome, bool Primeira, const std::function<void(const QString&)>& Etapa,
                          const std::function<void(int, int)>& Progresso, const std::function<void()>& Proverbios) {
  auto etapa = [&](const char* t) {
    if (Etapa) Etapa(QString::fromUtf8(t));
  };
  const bool revenda = TipoLogin == u"Revenda";
  etapa("Coletando dados do Usuário");
  const QString colunas = QStringLiteral(
      "select recno,id_vendedor,TipoUsuario,Apelido,nome,emailusuario,emailsenha,EmailAssinatura,torpedoassinatura,"
      "setor,sexo,loginrede,senharede from vendedor where Apelido=");
  QString erro;
  QList<QStringList> linhas = kvschema::LeSql(rede(), colunas + EntreAspas(Nome), &erro);
  if (!erro.isEmpty() && GenericoDb) {
    GenericoDb->CriaVendedor(nullptr, rede());
    linhas = kvschema::LeSql(rede(), colunas + EntreAspas(Nome));
  }
  const QStringList u = linhas.value(0);
  DefineLoginAtual({.Apelido = revenda ? Nome : u.value(3),
                    .IdVendedor = revenda ? QString() : u.value(1),
                    .Tipo = TipoLogin,
                    .TipoUsuario = u.value(2)});
  if (KvDb) KvDb->DefineOperador(ApelidoLogado);
  NomeUsuarioLogado = u.value(4);
  EmailUsuarioLogado = u.value(5);
  // Sealed under the shop key (or left by an older version); kept clear in memory
  // for the mail the user sends.
  EmailSenhaLogado = u.value(6).isEmpty() ? QString() : LeSegredo(kvrede::rede(), u.value(6));
  EmailAssinaturaLogado = u.value(7);
  TorpedoAssinaturaLogado = u.value(8);
  SetorUsuarioLogado = u.value(9);
  SexoUsuarioLogado = u.value(10);
  // Mapping the user's network drive has no meaning here: noted, nothing run.
  if (!u.value(11).isEmpty() && !u.value(12).isEmpty())
    GravaLog(QStringLiteral("Senha"),
             QStringLiteral("Mapeamento da unidade de rede do usuário não se aplica neste sistema"), Nome);

  DefineDireitosDoLogado({});
  QStringList direitosDoLogado;
  if (revenda) {
    // The resellers' rights are the rows of revsenblob under the reseller's recno.
    const QString recno =
        kvschema::Valor(rede(), QStringLiteral("select recno from revenda where apelido=") + EntreAspas(Nome));
    for (const QString& k : kvschema::Coluna(rede(), QStringLiteral("select nome from revsenblob where id_vendedor=") +
                                                         EntreAspas(recno) + QStringLiteral(" and status=binary 'T'")))
      direitosDoLogado << k.toLower();
  } else if (!IdVendedorLogado.isEmpty()) {
    etapa("Transferindo direitos modelo antigo");
    if (!kvschema::TemLinha(rede(), QStringLiteral("select recno from vensenblob where id_vendedor=") +
                                        EntreAspas(IdVendedorLogado) + QStringLiteral(" limit 0,1")) &&
        GenericoDb)
      Variaveis->MemoApoio = GenericoDb->TransfereDireitoAntigo(rede(), IdVendedorLogado);
    etapa("Verificando Direitos novos");
    if (DireitosDesatualizados(rede(), IdVendedorLogado)) MontaDireitosUsuario(rede(), IdVendedorLogado);
    etapa("Assimilando Direitos do Usuário");
    MontaUsuarios();
    const QStringList direitos = DireitosConcedidos(rede(), IdVendedorLogado);
    direitosDoLogado.reserve(direitos.size());
    int n = 0;
    for (const QString& k : direitos) {
      direitosDoLogado << k;
      if (Progresso && (++n % 200 == 0 || n == direitos.size())) Progresso(n, int(direitos.size()));
    }
  }
  DefineDireitosDoLogado(direitosDoLogado);

  etapa("Fazendo carga de configuração");
  AtualizaConfiguracaoGlobal(*KvDb, Variaveis->ConfigBase);
  AtualizaConfiguracaoMaquina(*KvDb, TabelaOpcoesMaquina, Variaveis->ConfigBaseLocal);
  RecarregaConfiguracao();

  const QString modulo = ModuloEmExecucao();
  const QString marca = ArquivoMarcaExecucao();
  DesligamentoAnormal.clear();
  const bool semMarca = modulo == u"CALIMO" || modulo == u"VOX" || modulo == u"RELATO" || modulo == u"GRAFICO";
  const bool deOutro = marcaDeOutroPrograma(marca);
  if (QFile::exists(marca) && !semMarca && !deOutro) {
    DesligamentoAnormal = QStringLiteral("S");
    const QString sistema = PrimeiraMaiuscula(modulo) == u"Durudud" ? QStringLiteral("Brisvel") : modulo;
    MostraAviso(QStringLiteral("O sistema [") + sistema +
                    QStringLiteral("] foi desligado de maneira incorreta por motivo de queda de energia ou travamento "
                                   "do micro, este tipo de evento poderá causar danos ao banco de dados e ao sistema "
                                   "operacional do seu micro. Se o problema persistir será necessário comprar um "
                                   "No-Break !!!"),
                QString(), QStringLiteral("ok"), Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, 12);
    GravaLog(QStringLiteral("ERRO"),
             QStringLiteral("Desligamento Anormal do Sistema por queda de energia ou travamento de micro, se continuar "
                            "será necessário instalar um NoBreak para evitar perda de dados.") +
                 u'\n' + QStringLiteral("Micro [") + IdentificacaoMicro + u']' + u'\n' + QStringLiteral("Nome [") +
                 NomeComputador + u']');
  }
  // Without the marker a crash of this run is not seen at the next start: the log
  // says it is missing.
  if (!deOutro)
    if (const QString falha = FalhaAoGravarArquivo(marca, NumeroMaquina.toUtf8() + '\n'); !falha.isEmpty())
      GravaLog(QStringLiteral("Marca de execução"), falha);

  etapa("Fazendo Carga de Usuários Ativos");
  CarregaFotoUsuario(SessaoDoPrograma());
  if (SistemaEmExecucao() == u"Producao") {
    etapa("Verificando integridade do financeiro");
    CorrigeIntegridadeFinanceiro(SessaoDoPrograma());
  }
  if (Proverbios && MostraProverbios()) Proverbios();

  GravaLog(QStringLiteral("Senha"), Primeira ? QStringLiteral("Inclusão de Primeira Senha [") + modulo + u']'
                                             : QStringLiteral("Acesso ao Sistema [") + modulo + u']');
  etapa("Montando Empresa Local");
  MontaEmpresasVisiveisDoPrograma();
  if (KvTempo) KvTempo->TmRelogioTimer(nullptr);
}

void RecarregaEstadoDoLogin() {
  RecarregaConfiguracao();
  MontaEmpresasVisiveisDoPrograma();
}

RecusaLogin AlteraSenha(const QString& Apelido, const QString& Antiga, const QString& Nova, const QString& Repetida) {
  QString recno, armazenada;
  const QString naoConfere = QStringLiteral(" sua senha não confere, verifique !!!");
  const RecusaLogin r = confereUsuario(Apelido, Antiga, QStringLiteral("Senha Alterar"),
                                       QStringLiteral("Nome de usuário para senha nova não encontrado"), naoConfere,
                                       CampoLogin::SenhaAntiga, recno, &armazenada);
  if (!r.Aceito()) return r;
  if (Nova.isEmpty() && Repetida.isEmpty()) return {};
  if (Nova.isEmpty())
    return recusa(Apelido + QStringLiteral(" senha nova não pode ficar em branco !!!"), QStringLiteral("Atenção"),
                  QStringLiteral("OK"), CampoLogin::SenhaNova);
  if (Nova != Repetida)
    return recusa(Apelido + QStringLiteral(" a senha nova está diferente do valor repetido !!!"),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::SenhaNova);
  // Changed only from the password checked: one another workstation stored
  // since (a reset) is kept, and the old password typed no longer matches it.
  try {
    if (!gravaSenha(QStringLiteral("vendedor"), recno, armazenada, Nova)) {
      GravaLog(QStringLiteral("Senha Alterar"), QStringLiteral("Senha Incorreta"), Apelido);
      return recusa(Apelido + naoConfere, QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::SenhaAntiga);
    }
  } catch (const EDatabaseError& e) {
    return recusa(Apelido + QStringLiteral(", não foi possível gravar a senha nova: ") + e.Message(),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::SenhaNova);
  }
  GravaLog(QStringLiteral("Senha Alterar"), QStringLiteral("Alteração de Senha"), Apelido);
  return {};
}

RecusaLogin LeEmailAssinatura(const QString& Apelido, const QString& Senha, QString& Email) {
  QString recno;
  const RecusaLogin r =
      confereUsuario(Apelido, Senha, QStringLiteral("Senha Alterar"), QStringLiteral("Nome do Usuário não Encontrado"),
                     QStringLiteral(" senha não confere verifique !!!"), CampoLogin::Senha, recno);
  if (!r.Aceito()) return r;
  Email =
      kvschema::Valor(rede(), QStringLiteral("select EmailAssinatura from vendedor where recno=") + EntreAspas(recno));
  return {};
}

RecusaLogin GravaEmailAssinatura(const QString& Apelido, const QString& Senha, const QString& Email) {
  QString recno;
  const RecusaLogin r =
      confereUsuario(Apelido, Senha, QStringLiteral("Senha Email"),
                     QStringLiteral("Nome de usuário configuração do email não encontrado"),
                     QStringLiteral(" sua senha não confere, fale com seu gerente."), CampoLogin::Senha, recno);
  if (!r.Aceito()) return r;
  if (!Email.isEmpty() && !ValidaEmail(ApelidoLogado, Email, false))
    return recusa(QStringLiteral(" "), {}, {}, CampoLogin::Email);
  // The row the password was checked on: a write the server refuses (an
  // address longer than the column) or a user deleted since is told, never
  // reported as changed.
  try {
    if (ExecutaSqlLancamentoContando(QStringLiteral("update vendedor set emailAssinatura=:email where recno=:recno"),
                                     {{QStringLiteral("email"), Email}, {QStringLiteral("recno"), recno}}, rede()) == 0)
      return recusa(Apelido + QStringLiteral(", o usuário foi excluído em outra estação: a assinatura de e-mail não "
                                             "foi gravada !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Usuario);
  } catch (const EDatabaseError& e) {
    return recusa(Apelido + QStringLiteral(", não foi possível gravar a assinatura de e-mail: ") + e.Message(),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Email);
  }
  GravaLog(QStringLiteral("Senha email"), QStringLiteral("Alteração de Assinatura"), Apelido);
  return {};
}

QStringList UsuariosComSenha() {
  QStringList r = kvschema::Coluna(rede(), QStringLiteral("select distinct apelido from vendedor where "
                                                          "(direitosenha<>'' and direitosenha is not null) order by "
                                                          "apelido"));
  for (QString& a : r) a = a.toUpper();
  return r;
}

RecusaLogin UsuarioEntradaAutomatica(QString& Nome) {
  Nome = LocalizaCampoExtra(TabelaConfigMaquina, EscolheConexao(&KvDb->Local, rede()), QStringLiteral("recno"),
                            QStringLiteral("%"), QStringLiteral("calimologin"))
             .toUpper();
  if (Nome.isEmpty())
    return recusa(QStringLiteral("Nome de Usuário virtual não configurado para entrada automática"),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Nenhum);
  QString recno, armazenada;
  if (!leSenha(QStringLiteral("vendedor"), Nome, recno, armazenada) || armazenada.isEmpty())
    return recusa(QStringLiteral("usuário [") + Nome + QStringLiteral("] está sem senha ") +
                      QStringLiteral("definida no cadastro de senhas para entrada automática"),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), CampoLogin::Nenhum);
  GravaLog(QStringLiteral("Entrada Automática"), QStringLiteral("Entrada automática pelo Kelvor Tablet"), Nome);
  return {};
}
