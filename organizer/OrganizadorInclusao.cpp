#include "organizer/OrganizadorInclusao.h"

#include <QDateTime>
#include <QVariant>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"

namespace {

const QString FimDeLinhaOrganizador = QStringLiteral("\r\n");

QString primeiroValorOrganizador(TZConnection* Rede, const QString& Sql, const ValoresOrganizador& Valores) {
  const auto linhas = LinhasOrganizador(Rede, Sql, Valores);
  return linhas.isEmpty() ? QString() : linhas.first().value(0);
}

// A deadline as its "99/99/9999 99:99" box shows it, as the server takes it:
// the day's or month's first place left blank (" 5/01/2027 10:00") is that day,
// a blank inside a number ("5 /01/2027") is no date; null when blank or no date.
QVariant prazoSqlOrganizador(const QString& Prazo) {
  const QDateTime d = DataHoraDigitada(Prazo);
  return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

// The name is the trade name of a customer, a potential customer, a reseller or
// a supplier, tried in that order. Travando inside a posting: the row found is
// held until it ends, and one another workstation is deleting or renaming is
// waited for and read as it stands then.
bool clienteCadastradoInclusao(TZConnection* Rede, const QString& Cliente, bool Travando) {
  for (const char* t : {"cliente", "clipot", "revenda", "fornec"})
    if (!LinhasOrganizador(Rede,
                           QStringLiteral("select 1 from %1 where fantasia=:nome limit 0,1").arg(QLatin1String(t)) +
                               (Travando ? QStringLiteral(" lock in share mode") : QString()),
                           {{QStringLiteral("nome"), Cliente}})
             .isEmpty())
      return true;
  return false;
}

QString clienteNaoCadastradoInclusao(const QString& Apelido, const QString& Cliente) {
  return Apelido + QStringLiteral(", esse nome [") + Cliente +
         QStringLiteral("] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, você pode definir "
                        "na configuração global rede se deve ser obrigatório preencher esse campo exclusivamente com  "
                        "clientes cadastrados !!!");
}

}  // namespace

PaineisInclusao PaineisDaConfiguracao(TZConnection* Rede) {
  PaineisInclusao p;
  const auto liga = [Rede](const char* chave) { return ConfigRedeAtiva(QLatin1String(chave), QString(), Rede); };
  p.Contato = liga("orvantacontatovisivel");
  p.Prioridade = liga("orvantaprioridadevisivel");
  p.Assunto = liga("orvantaassuntoespecificovisivel");
  p.Valor = liga("orvantavalorvisivel");
  p.Prazo = liga("orvantaprazovisivel");
  return p;
}

RecusaOrganizador ChecaInclusao(const InclusaoAtividade& I, const PaineisInclusao& P, const QString& Apelido) {
  const auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
  const auto recusa = [&Apelido](const char* texto, const char* campo) {
    return RecusaOrganizador{Apelido + QString::fromUtf8(texto), QLatin1String(campo)};
  };
  if (P.Contato && vazio(I.Contato))
    return recusa(", Nome do Contato não pode ficar em branco !!!", "IncluirContato");
  if (P.Prioridade && vazio(I.Prioridade))
    return recusa(", Prioridade não pode ficar em branco !!!", "IncluirPrioridade");
  if (P.Assunto && vazio(I.Assunto)) return recusa(", Assunto não pode ficar em branco !!!", "IncluirAssunto");
  if (P.Valor && P.SistemaVisivel && vazio(I.Sistema))
    return recusa(", Sistema não pode ficar em branco !!!", "IncluirSistema");
  if (P.Valor && P.VersaoVisivel && vazio(I.Versao))
    return recusa(", Versão não pode ficar em branco !!!", "IncluirVersao");
  if (vazio(I.Atividade)) return recusa(", Atividade não pode ficar em branco !!!", "IncluirProblema");
  if (P.Valor && P.PerfilVisivel && vazio(I.Perfil))
    return recusa(", Perfil não pode ficar em branco !!!", "IncluirPerfil");
  if (P.Prazo && prazoSqlOrganizador(I.Prazo).isNull())
    return {Apelido + QStringLiteral(" a data do Prazo está Incorreta, por favor Verifique."),
            QStringLiteral("IncluirPrazo")};
  // The value is read as the shop writes it: "12.50" is refused naming the field,
  // never stored as 1.250,00; a blank value is no value.
  if (P.Valor && !vazio(I.Valor)) {
    const NumeroDigitado n = LeNumeroDigitado(I.Valor);
    if (!n.Valido) return {TextoNumeroRecusado(Apelido, QStringLiteral("Valor"), n), QStringLiteral("IncluirValor")};
  }
  if (vazio(I.Descricao))
    return recusa(", Descrição da Atividade não pode ficar em branco !!!", "IncluirDescricaoProblema");
  if (vazio(I.Responsavel))
    return recusa(", Responsável não pode ficar em branco !!!", "IncluirResponsavel");
  return {};
}

ClienteInclusao ChecaClienteInclusao(TZConnection* Rede, const QString& Cliente, bool Obrigatorio,
                                     const QString& Apelido, const QString& Empresa) {
  ClienteInclusao r;
  const QString nome = Cliente.trimmed();
  if (nome.isEmpty()) {
    r.Recusa = {Apelido + QStringLiteral(", nome do cliente não pode ficar em branco !!!"),
                QStringLiteral("IncluirCliente")};
    return r;
  }
  const ValoresOrganizador v{{QStringLiteral("nome"), Cliente}};
  if (Obrigatorio && !clienteCadastradoInclusao(Rede, Cliente, false)) {
    r.Recusa = {clienteNaoCadastradoInclusao(Apelido, Cliente), QStringLiteral("IncluirCliente")};
    return r;
  }
  // The contact and warning of the activity's company's customer: another
  // shop's customer of the name (entered first) would give its own.
  const auto cliente = LinhasOrganizador(
      Rede, QStringLiteral("select apelido,fonecomercial,historico from cliente where fantasia=:nome") + EmpresaPrimeiroSql(),
      {{QStringLiteral("nome"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  if (!cliente.isEmpty()) {
    r.Cliente = true;
    r.Contato = cliente.first().value(0) + u'-' + cliente.first().value(1);
    if (!cliente.first().value(2).trimmed().isEmpty()) r.Historico = cliente.first().value(2);
  }
  r.Duplicado =
      !LinhasOrganizador(Rede, QStringLiteral("select recno from atendcli where cliente=:nome limit 0,1"), v).isEmpty();
  return r;
}

QString EmpresaDaAtividadeNova(TZConnection* Rede, const QString& Apelido, const QString& EmpresaDaSessao, bool Rapida) {
  if (Rapida) return EmpresaDaSessao;
  const QString setor = primeiroValorOrganizador(Rede, QStringLiteral("select setor from vendedor where apelido=:apelido"),
                                                 {{QStringLiteral("apelido"), Apelido}})
                            .trimmed();
  return setor.isEmpty() ? EmpresaDaSessao : setor;
}

QString PerguntaHistoricoCliente(const QString& Apelido, const QString& Historico) {
  return Apelido + QStringLiteral(", ") + Historico + QStringLiteral(", Tecle em (SIM) para estar Ciente !!!");
}

QString PerguntaAtendimentoDuplicado(const QString& Apelido) {
  return Apelido + QStringLiteral(", já existe atendimento aberta para este cliente gostaria de criar mesmo assim ?");
}

int PrazoDaAtividade(TZConnection* Rede, const QString& Atividade) {
  bool ok = false;
  const int dias = primeiroValorOrganizador(Rede, QStringLiteral("select prazo from icatividade where "
                                                                 "nomeatividade=:nome limit 0,1"),
                                            {{QStringLiteral("nome"), Atividade}})
                       .trimmed()
                       .toInt(&ok);
  return ok && dias > 0 ? dias : 0;
}

QString PrazoPredefinido(TZConnection* Rede, int Dias) {
  return primeiroValorOrganizador(
      Rede, QStringLiteral("select date_format(now() + interval :dias day,'%d/%m/%Y %H:%i')"),
      {{QStringLiteral("dias"), Dias}});
}

namespace {
QString semSetorOrganizador(const QString& Apelido, const QString& Responsavel) {
  return Apelido + QStringLiteral(", o setor do responsável está vazio no arquivo de senhas e direitos do usuário, "
                                  "não será possível definir [") +
         Responsavel + QStringLiteral("] como Responsável !!!");
}
}  // namespace

RecusaOrganizador SetorDoResponsavel(TZConnection* Rede, const QString& Responsavel, const QString& Apelido,
                                     QString& Setor) {
  Setor = primeiroValorOrganizador(Rede, QStringLiteral("select setor from vendedor where apelido=:apelido"),
                                   {{QStringLiteral("apelido"), Responsavel}})
              .trimmed();
  if (!Setor.isEmpty()) return {};
  return {semSetorOrganizador(Apelido, Responsavel), QStringLiteral("IncluirResponsavel")};
}

QStringList SeguidoresDosSetores(TZConnection* Rede, const QStringList& Setores, const QStringList& ListaNomes) {
  return UsuariosDosSetoresNaLista(
      Rede,
      QStringLiteral("select apelido from vendedor where setor=:setor and (demissao is null or demissao=0) and "
                     "(direitosenha is not null)"),
      Setores, ListaNomes);
}

double ValorInclusao(const QString& Valor) {
  const NumeroDigitado n = LeNumeroDigitado(Valor);
  return n.Valido ? n.Valor : 0;
}

namespace {

// The posting of an activity with its entries. The quick form's activity (Rapida)
// belongs to the current company, falls due when opened and carries its
// description in its entries.
QString gravaAtividadeOrganizador(TZConnection* Rede, const InclusaoAtividade& I, const AutorInclusao& A,
                                  bool Rapida) {
  QString numero;
  ExecutaLancamento(
      [&] {
        // An activity is never written under an empty number: one that cannot
        // be drawn refuses it with the reason, told once the posting is undone.
        QString erro;
        numero = ProximoNumero(SorteioNumero{Rede, A.MultiEmpresa, A.Maquina, A.Apelido}, A.Empresa,
                               QStringLiteral("AT"), QStringLiteral("concluid"), &erro);
        if (numero.isEmpty())
          throw ERecusaLancamento(A.Apelido + QStringLiteral(", a atividade não foi gravada: não foi possível gerar o "
                                                             "número da atividade: ") +
                                  erro + QStringLiteral(" !!!"));
        const QString agora = primeiroValorOrganizador(Rede, QStringLiteral("select date_format(now(),'%Y-%m-%d %T')"), {});
        const QString empresa = EmpresaDaAtividadeNova(Rede, A.Apelido, A.Empresa, Rapida);
        const QVariant prazo = Rapida ? QVariant(agora) : prazoSqlOrganizador(I.Prazo);
        const QString descricao = RetiraCaracteresSql(I.Descricao.trimmed());
        const QString textoEntrada = Rapida ? descricao : QString();
        ExecutaSqlLancamento(
            QStringLiteral(
                "insert into atendcli (Numero,setor,Empresa,Privado,Atendente,cliente,contato,sistema,assunto,perfil,"
                "versao,prioridade,responsavel,resumoproblema,problema,situacao,Objeto,Inicio,PrazoConclusao,"
                "Previsaoconclusao,cobradocalimo,total) values (:numero,:setor,:empresa,:privado,:atendente,"
                ":cliente,:contato,:sistema,:assunto,:perfil,:versao,:prioridade,:responsavel,:resumo,:problema,"
                ":situacao,:objeto,:agora,:prazo,:agora,1,:total)"),
            {{QStringLiteral("numero"), numero},
             {QStringLiteral("setor"), I.SetorResponsavel},
             {QStringLiteral("empresa"), empresa},
             {QStringLiteral("privado"), I.Privado ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("atendente"), A.Apelido},
             {QStringLiteral("cliente"), I.Cliente},
             {QStringLiteral("contato"), I.Contato.left(40)},
             {QStringLiteral("sistema"), I.Sistema},
             {QStringLiteral("assunto"), I.Assunto},
             {QStringLiteral("perfil"), I.Perfil},
             {QStringLiteral("versao"), I.Versao},
             {QStringLiteral("prioridade"), I.Prioridade},
             {QStringLiteral("responsavel"), I.Responsavel},
             {QStringLiteral("resumo"), I.Atividade},
             {QStringLiteral("problema"), descricao},
             {QStringLiteral("situacao"), I.Situacao},
             {QStringLiteral("objeto"), I.Documento},
             {QStringLiteral("agora"), agora},
             {QStringLiteral("prazo"), prazo},
             {QStringLiteral("total"), ValorInclusao(I.Valor)}},
            Rede);
        const auto entrada = [&](const QString& atendente, const QString& carimbo, bool comPrazo, bool criador) {
          ExecutaSqlLancamento(
              criador ? QStringLiteral("insert into andamat (Atendente,Inicio,Lido,ciente,Fim,prazo,Andamento,Numero) "
                                       "values (:atendente,:agora,:agora,:agora,:agora,:prazo,:andamento,:numero)")
              : comPrazo
                  ? QStringLiteral("insert into andamat (Atendente,Inicio,prazo,Andamento,Numero) values "
                                   "(:atendente,:agora,:prazo,:andamento,:numero)")
                  : QStringLiteral("insert into andamat (Atendente,Inicio,Andamento,Numero) values "
                                   "(:atendente,:agora,:andamento,:numero)"),
              [&] {
                ParametrosSql v{{QStringLiteral("atendente"), atendente},
                                {QStringLiteral("agora"), agora},
                                {QStringLiteral("andamento"), QString(carimbo + FimDeLinhaOrganizador + textoEntrada)},
                                {QStringLiteral("numero"), numero}};
                if (criador || comPrazo) v.append({QStringLiteral("prazo"), prazo});
                return v;
              }(),
              Rede);
        };
        entrada(A.Apelido, QStringLiteral("<- Criador -> "), true, true);
        entrada(I.Responsavel, QStringLiteral("<- Responsável Atenção -> "), A.ReplicarPrazo, false);
        for (const QString& s : I.Seguidores)
          if (s != I.Responsavel) entrada(s, QStringLiteral("<- Acompanhe -> "), A.ReplicarPrazo, false);
      },
      Rede);
  return numero;
}

// The responsible as the users' register holds him, held until the caller's
// posting ends; one no user has refuses the posting naming him.
QStringList responsavelTravado(TZConnection* Rede, const QString& Responsavel, const QString& Apelido) {
  const QStringList u = UsuarioTravadoOrganizador(Rede, Responsavel);
  if (u.isEmpty()) throw ERecusaLancamento(ResponsavelNaoCadastradoOrganizador(Apelido, Responsavel));
  return u;
}
}  // namespace

QString GravaInclusao(TZConnection* Rede, const InclusaoAtividade& I, const AutorInclusao& A) {
  QString numero;
  ExecutaLancamento(
      [&] {
        // The responsible and his sector were checked when chosen and on "Siga":
        // read again, held until the activity is written, so that one another
        // workstation deleted or left without a sector meanwhile gives the
        // activity to nobody and to no sector of the tree no more, and the
        // sector written is the one stored.
        const QStringList u = responsavelTravado(Rede, I.Responsavel, A.Apelido);
        if (u.value(1).trimmed().isEmpty())
          throw ERecusaLancamento(semSetorOrganizador(A.Apelido, I.Responsavel.trimmed()));
        // The customer a register must hold was found when the field was left
        // and on "Siga": looked up again, held until the activity is written, so
        // that one another workstation deleted or renamed meanwhile leaves no
        // activity under a name no register has.
        if (I.ClienteObrigatorio && !clienteCadastradoInclusao(Rede, I.Cliente, true))
          throw ERecusaClienteInclusao(clienteNaoCadastradoInclusao(A.Apelido, I.Cliente));
        // The priority was picked from the list the window read when it opened:
        // one another workstation deleted or renamed since is not stored.
        if (!PrioridadeTravadaOrganizador(Rede, I.Prioridade))
          throw ERecusaPrioridadeInclusao(A.Apelido + QStringLiteral(", ") +
                                          PrioridadeNaoCadastradaOrganizador(I.Prioridade) + QStringLiteral(" !!!"));
        InclusaoAtividade i = I;
        i.Responsavel = u.value(0);
        i.SetorResponsavel = u.value(1).trimmed();
        numero = gravaAtividadeOrganizador(Rede, i, A, false);
      },
      Rede);
  return numero;
}

RecusaOrganizador ChecaAtividadeRapida(const QString& Titulo, const QString& Responsavel, const QString& Descricao,
                                       const QString& Apelido) {
  if (Titulo.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", Título da atividade não pode ficar em branco !!!"),
            QStringLiteral("TituloAtividade")};
  if (Responsavel.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", Responsável não pode Ficar em Branco !!!"), QStringLiteral("IncluirResponsavel")};
  if (Descricao.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", Descrição não pode ficar em Branco !!!"),
            QStringLiteral("IncluirDescricaoProblema")};
  return {};
}

QString GravaAtividadeRapida(TZConnection* Rede, const QString& Titulo, const QString& Descricao,
                             const QString& Responsavel, bool Privado, const AutorInclusao& A) {
  InclusaoAtividade i;
  i.Cliente = Titulo;
  i.Contato = A.Apelido;
  i.Assunto = QStringLiteral("Fast job");
  i.Atividade = QStringLiteral("Fast job");
  i.Prioridade = QStringLiteral("Urgente");
  i.Descricao = Descricao;
  i.Responsavel = Responsavel;
  i.Privado = Privado;
  i.Valor = QStringLiteral("0");
  QString numero;
  ExecutaLancamento(
      [&] {
        // The responsible is typed as well as chosen: a name no user has would
        // give the activity to nobody (no tree shows it, no entry is anybody's)
        // while the user is told it was registered. Held until the activity is
        // written, and kept as the register spells it.
        const QStringList u = responsavelTravado(Rede, Responsavel, A.Apelido);
        i.Responsavel = u.value(0);
        i.SetorResponsavel = u.value(1);
        numero = gravaAtividadeOrganizador(Rede, i, A, true);
      },
      Rede);
  return numero;
}
