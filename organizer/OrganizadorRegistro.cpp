#include "organizer/OrganizadorRegistro.h"

#include "common/core/NumeroDigitado.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvSysUtils.h"

namespace {

QVariant momento(const QString& Texto) {
  const DataDigitadaAtividade d = LeDataDigitada(Texto);
  return d.Valor.isValid() ? QVariant(d.Valor) : QVariant();
}

// An empty value, or one the lookup finds.
bool cadastrado(TZConnection* Rede, const QString& Sql, const QString& Valor) {
  return Valor.trimmed().isEmpty() || !LinhasOrganizador(Rede, Sql, {{QStringLiteral("v"), Valor}}).isEmpty();
}

}  // namespace

QString RecusaEdicaoAtividade(const QString& Apelido, bool Arquivada, bool DireitoAlterarConcluido) {
  if (Arquivada && !DireitoAlterarConcluido)
    return Apelido + QStringLiteral(" Atendimentos Concluídos não podem ser alterados !!!");
  return {};
}

bool CriadorTravado(const QString& Criador) { return Criador.contains(QStringLiteral("CALIMO")); }

QString RecusaCampoAtividade(CampoAtividade Campo, const QuemEditaAtividade& Q) {
  const bool criador = MesmoUsuarioOrganizador(Q.Apelido, Q.Criador);
  switch (Campo) {
    case CampoAtividade::Livre:
      return {};
    case CampoAtividade::Cinza:
      return Q.Apelido + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!");
    case CampoAtividade::ResumoProblema:
      if (criador || MesmoUsuarioOrganizador(Q.Apelido, Q.Responsavel)) {
        if (Q.Arquivada) return Q.Apelido + QStringLiteral(", registros concluídos não podem ser alterados !!!");
        return {};
      }
      if (Q.DireitoAlterarAtividade) return {};
      return Q.Apelido +
             QStringLiteral(", esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!");
    case CampoAtividade::Prazo:
      return Q.DireitoAlterarPrazo ? QString()
                                   : Q.Apelido + QStringLiteral(", você não tem direito a alterar este campo !!!");
    case CampoAtividade::DoCriador:
      if (criador || Q.TipoUsuario.trimmed().toUpper() == u"SUPERVISOR") return {};
      return Q.Apelido + QStringLiteral(", esse campo só pode ser alterado por [") + Q.Criador +
             QStringLiteral("] ou por um Supervisor !!!");
  }
  return {};
}

QString RecusaSistema(TZConnection* Rede, const QString& Sistema) {
  return cadastrado(Rede, QStringLiteral("select 1 from versao where NomeResumido=:v limit 0,1"), Sistema)
             ? QString()
             : QStringLiteral("Código do Sistema não Encontrado !!!");
}

QString RecusaPrioridade(TZConnection* Rede, const QString& Prioridade) {
  return cadastrado(Rede, QStringLiteral("select 1 from priori where prioridade=:v limit 0,1"), Prioridade)
             ? QString()
             : QStringLiteral("Tipo de Prioridade não Cadastrado !!!");
}

QString PerfilDoClienteAtividade(TZConnection* Rede, const QString& Cliente) {
  return LinhasOrganizador(Rede,
                           QStringLiteral("select perfil from clicont where cliente=:c and perfil<>'' and perfil is "
                                          "not null limit 0,1"),
                           {{QStringLiteral("c"), Cliente}})
      .value(0)
      .value(0);
}

DataDigitadaAtividade LeDataDigitada(const QString& Texto) {
  if (Texto.isEmpty() || Texto.at(0).isSpace()) return {};
  TDateTime m = 0;
  if (!TryStrToDateTime(Texto.trimmed(), m)) return {QDateTime(), true};
  return {DateTimeToQDateTime(m), false};
}

QString RecusaPrazoPeloCalendario(const QString& Apelido, const QString& Criador) {
  if (MesmoUsuarioOrganizador(Apelido, Criador)) return {};
  return Apelido + QStringLiteral(" só quem pode alterar o prazo é o criador [") + Criador + QStringLiteral("] !!!");
}

FimDigitado AcaoDoFimDigitado(const QString& Texto, bool Arquivada) {
  if (Arquivada || !Texto.left(2).trimmed().isEmpty()) return FimDigitado::Recusado;
  return FimDigitado::Reabre;
}

void ReabreAtividade(TZConnection* Rede, int Recno) {
  ExecutaSqlLancamento(QStringLiteral("update atendcli set fim=null where recno=:recno"),
                       {{QStringLiteral("recno"), Recno}}, Rede);
}

QString IdadeDaAtividade(const QDateTime& Inicio, const QDateTime& Ate) {
  if (!Inicio.isValid() || !Ate.isValid()) return {};
  return SegundosEmTexto(Inicio.secsTo(Ate));
}

GravacaoAtividadeOrganizador GravaRegistroAtividade(TZConnection* Rede, bool Arquivada, const RegistroAtividade& R) {
  GravacaoAtividadeOrganizador g;
  const QString tabela = Arquivada ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  ExecutaLancamento(
      [&] {
        g = {};
        ExecutaSqlLancamento(
            QStringLiteral("update ") + tabela +
                QStringLiteral(
                    " set cliente=:cliente,fim=:fim,contato=:contato,sistema=:sistema,versao=:versao,"
                    "assunto=:assunto,setor=:setor,privado=:privado,prioridade=:prioridade,responsavel=:responsavel,"
                    "solucao=:solucao,problema=:problema,empresa=:empresa,objeto=:objeto,"
                    "resumoproblema=:resumoproblema,total=:total,previsaoconclusao=:previsao,"
                    "retornocliente=:retorno,prazoconclusao=:prazo where Numero=:numero"),
            {{QStringLiteral("cliente"), R.Cliente},
             {QStringLiteral("fim"), momento(R.Fim)},
             {QStringLiteral("contato"), R.Contato},
             {QStringLiteral("sistema"), R.Sistema},
             {QStringLiteral("versao"), R.Versao},
             {QStringLiteral("assunto"), R.Assunto},
             {QStringLiteral("setor"), R.Setor},
             {QStringLiteral("privado"), R.Privado},
             {QStringLiteral("prioridade"), R.Prioridade},
             {QStringLiteral("responsavel"), R.Responsavel},
             {QStringLiteral("solucao"), RetiraCaracteresSql(R.Solucao.trimmed())},
             {QStringLiteral("problema"), RetiraCaracteresSql(R.Problema.trimmed())},
             {QStringLiteral("empresa"), R.Empresa},
             {QStringLiteral("objeto"), R.Objeto},
             {QStringLiteral("resumoproblema"), R.ResumoProblema},
             {QStringLiteral("total"), LeNumeroDigitado(R.Total).Valor},
             {QStringLiteral("previsao"), momento(R.PrevisaoConclusao)},
             {QStringLiteral("retorno"), momento(R.RetornoCliente)},
             {QStringLiteral("prazo"), momento(R.PrazoConclusao)},
             {QStringLiteral("numero"), R.Numero}},
            Rede);
        if (Arquivada || momento(R.RetornoCliente).isValid()) return;
        if (!LinhasOrganizador(Rede, QStringLiteral("select 1 from andamat where numero=:numero limit 0,1"),
                               {{QStringLiteral("numero"), R.Numero}})
                 .isEmpty())
          return;
        ExecutaSqlLancamento(QStringLiteral("insert into andamat (Atendente,Inicio,Lido,Fim,Andamento,Numero) values "
                                            "(:criador,now(),now(),now(),:texto,:numero)"),
                             {{QStringLiteral("criador"), R.Criador},
                              {QStringLiteral("texto"), QStringLiteral("<- Criação -> \r")},
                              {QStringLiteral("numero"), R.Numero}},
                             Rede);
        g.CriouEntradaCriacao = true;
      },
      Rede);
  return g;
}
