#include "organizer/OrganizadorRegistro.h"

#include <QRegularExpression>

#include "common/core/NumeroDigitado.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorConclusao.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"

namespace {

QVariant momento(const QString& Texto) {
  const DataDigitadaAtividade d = LeDataDigitada(Texto);
  return d.Valor.isValid() ? QVariant(d.Valor) : QVariant();
}

// The editable columns as the save stores them: the texts as written, the value
// a number, the dates moments (none for no date). The record as read, as left
// and as stored now go through it alike, so a column counts as changed only
// when its stored value would change.
ValoresColunas colunasAtividade(const RegistroAtividade& R) {
  const auto texto = [](const char* nome, const QString& valor) { return ValorColuna{QLatin1String(nome), valor}; };
  const auto data = [](const char* nome, const QString& valor) { return ValorColuna{QLatin1String(nome), momento(valor)}; };
  // A memo as the page gives it back: its lines broken by "\n" alone.
  const auto memo = [](const char* nome, QString valor) {
    valor.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return ValorColuna{QLatin1String(nome), RetiraCaracteresSql(valor.trimmed())};
  };
  return {texto("cliente", R.Cliente),
          data("fim", R.Fim),
          texto("contato", R.Contato),
          texto("sistema", R.Sistema),
          texto("versao", R.Versao),
          texto("assunto", R.Assunto),
          texto("setor", R.Setor),
          texto("privado", R.Privado),
          texto("prioridade", R.Prioridade),
          texto("responsavel", R.Responsavel),
          memo("solucao", R.Solucao),
          memo("problema", R.Problema),
          texto("empresa", R.Empresa),
          texto("objeto", R.Objeto),
          texto("resumoproblema", R.ResumoProblema),
          {QStringLiteral("total"), LeNumeroDigitado(R.Total).Valor},
          data("previsaoconclusao", R.PrevisaoConclusao),
          data("retornocliente", R.RetornoCliente),
          data("prazoconclusao", R.PrazoConclusao)};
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
  // Only a field left blank is no date: a day's first place left blank
  // (" 5/03/2026 10:00") is that day, never the date dropped; the time left
  // blank is the day's 00:00. Read as the new activity's deadline is, so one
  // deadline typed alike is taken alike on every road: a blank inside a number
  // ("5 /03/2026", "05/03/2026 1 :00") or a year typed in part ("05/03/202") is
  // no date, where a lenient reading took the 5th, one o'clock or the year 202.
  if (DataNaoDigitada(Texto)) return {};
  const QDateTime d = DataHoraDigitada(Texto);
  if (d.isValid()) return {d, false};
  return {QDateTime(), true};
}

QString RecusaPrazoPeloCalendario(const QString& Apelido, const QString& Criador) {
  if (MesmoUsuarioOrganizador(Apelido, Criador)) return {};
  return Apelido + QStringLiteral(" só quem pode alterar o prazo é o criador [") + Criador + QStringLiteral("] !!!");
}

FimDigitado AcaoDoFimDigitado(const QString& Texto, bool Arquivada) {
  if (Arquivada || !DataNaoDigitada(Texto)) return FimDigitado::Recusado;
  return FimDigitado::Reabre;
}

bool ReabreAtividade(TZConnection* Rede, int Recno) {
  // Archived (its row moved to the history) or deleted at another workstation
  // since the window read it: no row counted, nothing re-opened.
  return ExecutaSqlLancamentoContando(QStringLiteral("update atendcli set fim=null where recno=:recno"),
                                      {{QStringLiteral("recno"), Recno}}, Rede) > 0;
}

QString IdadeDaAtividade(const QDateTime& Inicio, const QDateTime& Ate) {
  if (!Inicio.isValid() || !Ate.isValid()) return {};
  return SegundosEmTexto(Inicio.secsTo(Ate));
}

RegistroAtividade RegistroLidoAtividade(const AtividadeOrganizador& A) {
  const auto v = [&A](const char* c) { return A.value(QLatin1String(c)); };
  RegistroAtividade r;
  r.Numero = v("numero");
  r.Criador = v("atendente");
  r.Cliente = v("cliente");
  r.Contato = v("contato");
  r.Sistema = v("sistema");
  r.Versao = v("versao");
  r.Assunto = v("assunto");
  r.Setor = v("setor");
  r.Privado = v("privado");
  r.Prioridade = v("prioridade");
  r.Responsavel = v("responsavel");
  r.Solucao = v("solucao");
  r.Problema = v("problema");
  r.Empresa = v("empresa");
  r.Objeto = v("objeto");
  r.ResumoProblema = v("resumoproblema");
  r.Total = v("total");
  r.Fim = v("fim_s");
  r.PrevisaoConclusao = v("previsaoconclusao_s");
  r.RetornoCliente = v("retornocliente_s");
  r.PrazoConclusao = v("prazoconclusao_s");
  return r;
}

GravacaoAtividadeOrganizador GravaRegistroAtividade(TZConnection* Rede, bool Arquivada, const RegistroAtividade& R,
                                                    const std::optional<RegistroAtividade>& Lido,
                                                    const QString& Apelido, const QuemEditaAtividade& Quem) {
  GravacaoAtividadeOrganizador g;
  const QString tabela = Arquivada ? QStringLiteral("concluid") : QStringLiteral("atendcli");
  ExecutaLancamento(
      [&] {
        g = {};
        const ValoresColunas atual = colunasAtividade(R);
        ColunasAlteradas colunas;
        // Whether the activity was open as stored now: a save that concludes it
        // makes the payment check again below.
        bool aberta = false;
        if (!Lido) {
          for (const ValorColuna& c : atual) colunas.append({c.Nome, QVariant(), c.Valor});
          aberta = LinhasOrganizador(Rede,
                                     QStringLiteral("select fim is null from ") + tabela +
                                         QStringLiteral(" where numero=:numero for update"),
                                     {{QStringLiteral("numero"), R.Numero}})
                       .value(0)
                       .value(0) == u"1";
        } else {
          // The row as stored now, read under lock: only what this user changed
          // since the window read it is written over it.
          const QStringList travada = LinhasOrganizador(Rede,
                                                        QStringLiteral("select responsavel,atendente from ") + tabela +
                                                            QStringLiteral(" where numero=:numero for update"),
                                                        {{QStringLiteral("numero"), R.Numero}})
                                          .value(0);
          if (travada.isEmpty())
            throw EDatabaseError(QStringLiteral("a atividade ") + R.Numero +
                                 QStringLiteral(" foi concluída ou excluída por outra estação: nada foi gravado"));
          const ValoresColunas gravado =
              colunasAtividade(RegistroLidoAtividade(CarregaAtividadeOrganizador(Rede, tabela, R.Numero)));
          const GravacaoDeColunas c = ColunasParaGravar(colunasAtividade(*Lido), atual, gravado);
          colunas = c.Colunas;
          g.Conflitos = c.Conflitos;
          // The guarded columns this user changed were allowed to him by the
          // responsible and the creator as the window read them (the return to
          // the customer, the summary, the creator's fields): one handed over or
          // captured at another workstation since refuses the save when he may
          // no longer change them.
          if (!Apelido.isEmpty() && (!MesmoUsuarioOrganizador(travada.value(0), Lido->Responsavel) ||
                                     !MesmoUsuarioOrganizador(travada.value(1), Lido->Criador))) {
            QuemEditaAtividade q = Quem;
            q.Apelido = Apelido;
            q.Responsavel = travada.value(0);
            q.Criador = travada.value(1);
            q.Arquivada = Arquivada;
            for (const ColunaAlterada& a : colunas) {
              const bool recusada =
                  a.Nome == u"retornocliente"
                      ? a.Atual.isValid() && !a.Atual.isNull() &&
                            !PodeDarRetorno({Apelido, q.TipoUsuario, q.Responsavel, q.Criador, QString(), true})
                  : a.Nome == u"resumoproblema"
                      ? !RecusaCampoAtividade(CampoAtividade::ResumoProblema, q).isEmpty()
                  : QStringList{QStringLiteral("cliente"), QStringLiteral("contato"), QStringLiteral("prioridade"),
                                QStringLiteral("total"), QStringLiteral("empresa")}
                          .contains(a.Nome)
                      ? !RecusaCampoAtividade(CampoAtividade::DoCriador, q).isEmpty()
                      : false;
              if (recusada)
                throw EDatabaseError(
                    QStringLiteral("a atividade ") + R.Numero +
                    (MesmoUsuarioOrganizador(q.Responsavel, Lido->Responsavel)
                         ? QStringLiteral(" teve o criador alterado para ") + q.Criador.trimmed()
                         : QStringLiteral(" passou para a responsabilidade de ") + q.Responsavel.trimmed()) +
                    QStringLiteral(" em outra estação: nada foi gravado"));
            }
          }
          const QVariant* fim = ValorDaColuna(gravado, QStringLiteral("fim"));
          aberta = !fim || !fim->isValid();
        }
        // A priority this save writes was found in its table when typed: read
        // again, held until the activity is written, so that one another
        // workstation deleted or renamed meanwhile is not stored.
        for (const ColunaAlterada& a : colunas)
          if (a.Nome == u"prioridade" && !PrioridadeTravadaOrganizador(Rede, a.Atual.toString()))
            throw EDatabaseError(PrioridadeNaoCadastradaOrganizador(a.Atual.toString()));
        if (!colunas.isEmpty()) {
          ParametrosSql v;
          const QStringList campos = AtribuicoesDasColunas(colunas, v);
          v.append({QStringLiteral("numero_"), R.Numero});
          ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + campos.join(u',') +
                                   QStringLiteral(" where Numero=:numero_"),
                               v, Rede);
        }
        // An open activity this save concludes with a value above zero as the row
        // stands now (a value another workstation set since the conclusion was
        // stamped included): its payment must still be there, read under lock,
        // or nothing is written.
        if (!Arquivada && aberta &&
            LinhasOrganizador(Rede,
                              QStringLiteral("select fim is not null and coalesce(total,0)>0 from ") + tabela +
                                  QStringLiteral(" where numero=:numero"),
                              {{QStringLiteral("numero"), R.Numero}})
                    .value(0)
                    .value(0) == u"1" &&
            !PagamentoLancadoAtividade(Rede, R.Numero, true))
          throw EDatabaseError(QStringLiteral("é necessário lançar o Pagamento antes de concluir a atividade ") +
                               R.Numero +
                               QStringLiteral(" (seu valor ou seus pagamentos mudaram em outra estação): nada foi "
                                              "gravado"));
        AvisaConflitosAlteracao(nullptr, Apelido, QStringLiteral("a atividade ") + R.Numero, g.Conflitos);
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
