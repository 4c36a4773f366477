#include "organizer/KvTorpedoRegras.h"

#include <QCoreApplication>
#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "organizer/OrganizadorSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

using ValoresTorpedo = ValoresOrganizador;

QList<QStringList> linhasTorpedo(TZConnection* rede, const QString& sql, const ValoresTorpedo& valores = {}) {
  return LinhasOrganizador(rede, sql, valores);
}

void executaTorpedo(TZConnection* rede, const QString& sql, const ValoresTorpedo& valores) {
  TZQuery q(rede);
  q.SQL.SetText(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
  q.ExecSQL();
}

// The quantity of characters as the column holds it (four digits); a "-" is
// read so that the refusal below is the one for zero and less.
const LimitesNumero LimitesQtCaracter{0, 9999, true};

QString tabelaTorpedo(const QString& tabela) {
  if (!kvschema::NomeSimples(tabela)) throw EKvErro(QStringLiteral("tabela de configuração inválida: ") + tabela);
  return tabela;
}

}  // namespace

ConfigTorpedo LeConfigTorpedo(TZConnection* Conexao, const QString& Tabela) {
  const QStringList l = linhasTorpedo(Conexao, QStringLiteral("select smsmodelo,smsporta,smsvelocidade,smsqtcaracter "
                                                              "from ") +
                                                   tabelaTorpedo(Tabela) + QStringLiteral(" limit 0,1"))
                            .value(0);
  return {l.value(0).trimmed(), l.value(1).trimmed(), l.value(2).trimmed(), l.value(3).trimmed()};
}

QString LimiteMostradoTorpedo(const QString& Guardado) {
  const qint64 n = InteiroDoTexto(Guardado).value_or(0);
  return n <= 0 || n > 160 ? QStringLiteral("160") : QString::number(n);
}

int QtCaracterTorpedo(const ConfigTorpedo& c) {
  const NumeroDigitado n = LeNumeroDigitado(c.QtCaracter, LimitesQtCaracter);
  return n.Valido ? int(n.Valor) : 0;
}

RecusaConfigTorpedo ConfereConfigTorpedo(const ConfigTorpedo& c, const QString& Apelido) {
  if (c.Modelo.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", modelo não pode ficar em branco !!!"), QStringLiteral("CbSmsmodelo")};
  if (c.Porta.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", porta não pode ficar em branco !!!"), QStringLiteral("CbSmsporta")};
  if (c.Velocidade.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", velocidade não pode ficar em branco, entre em configuração e defina isso !!!"),
            QStringLiteral("CbSmsvelocidade")};
  // The quantity as typed ("1.000"); what is no whole number is refused as such.
  if (const NumeroDigitado n = LeNumeroDigitado(c.QtCaracter, LimitesQtCaracter); !n.Valido)
    return {TextoNumeroRecusado(Apelido, QStringLiteral("Quantidade caracteres por mensagem"), n),
            QStringLiteral("EdTorpedoQtde")};
  if (LeNumeroDigitado(c.QtCaracter, LimitesQtCaracter).Valor <= 0)
    return {Apelido + QStringLiteral(", a quantidade de caracteres não pode ser menor ou igual a zero !!!"),
            QStringLiteral("EdTorpedoQtde")};
  return {};
}

void GravaConfigTorpedo(TZConnection* Conexao, const QString& Tabela, const ConfigTorpedo& c) {
  executaTorpedo(Conexao,
                 QStringLiteral("update ") + tabelaTorpedo(Tabela) +
                     QStringLiteral(" set Smsmodelo=:m,SmsPorta=:p,smsqtcaracter=:q,SmsVelocidade=:v"),
                 {{QStringLiteral("m"), c.Modelo.trimmed()},
                  {QStringLiteral("p"), c.Porta.trimmed()},
                  {QStringLiteral("q"), QString::number(QtCaracterTorpedo(c))},
                  {QStringLiteral("v"), c.Velocidade.trimmed()}});
}

void GravaAtividadeTorpedo(TZConnection* Rede) {
  executaTorpedo(Rede, QStringLiteral("update configcalimo set TorpedoUltimaAtividade=now()"), {});
}

QString UltimaAtividadeTorpedo(TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select TorpedoUltimaAtividade from configcalimo limit 0,1"));
  q.Open();
  const QString quando =
      q.Eof() || q.Fields(0)->IsNull() ? QString() : DataHoraParaTexto(q.Fields(0)->AsDateTime());
  return QStringLiteral("  Última atividade : ") + quando;
}

QString SqlEnviadosHojeTorpedo() {
  return QStringLiteral("select recno,telefone,tentativa,assunto,usuario,mensagem,inclusao,nomedestino,enviado,erro,"
                        "erroenvio,erroblob from torpedo where enviado>=curdate() order by recno desc");
}

QString SqlDisparadosTorpedo(bool Tudo) {
  return QStringLiteral("select recno,telefone,assunto,erroenvio,usuario,tentativa,mensagem,inclusao,enviado,"
                        "nomedestino,erro,erroblob from torpedo  order by recno desc") +
         (Tudo ? QString() : QStringLiteral(" limit 0,100"));
}

ExclusaoTorpedo PreparaExclusaoTorpedo(bool Enviado, const QString& NomeDestino, const QString& Apelido) {
  if (Enviado) return {Apelido + QStringLiteral(", este torpedo já foi disparado não é possível excluir !!!"), {}};
  return {{}, Apelido + QStringLiteral(", deseja excluir torpedo para [") + NomeDestino + QStringLiteral("] ? ")};
}

QString ExcluiTorpedo(TZConnection* Rede, qint64 Recno, const QString& Apelido) {
  // Only a row still queued: the dispatcher may have sent it meanwhile.
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("delete from torpedo where recno=:r and enviado is null"));
  q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno);
  q.ExecSQL();
  if (q.RowsAffected() > 0) return {};
  return Apelido + QStringLiteral(", este torpedo foi disparado ou excluído em outra estação depois que a lista foi "
                                  "aberta: nada foi excluído !!!");
}

int RestantesLoteTorpedo(int Limite, const QString& Assinatura, const QString& Texto) {
  return Limite - int(Assinatura.trimmed().size()) - int(Texto.size());
}

RecusaLoteTorpedo ConfereLoteTorpedo(int Limite, const QString& Assinatura, const QString& Texto,
                                     const QString& Apelido) {
  if (RestantesLoteTorpedo(Limite, Assinatura, Texto) < 0)
    return {Apelido + QStringLiteral(", qtde de letras maior que o suportado !!!"), QStringLiteral("Atenção")};
  if (Texto.trimmed().size() <= 10)
    return {Apelido + QStringLiteral(", o texto não parece suficiente para enviar um torpedo !!!"),
            QStringLiteral("Atenção !!!")};
  return {};
}

QList<DestinoTorpedo> DestinosLoteTorpedo(TZConnection* Rede, LoteTorpedo Lote) {
  QList<DestinoTorpedo> d;
  switch (Lote) {
    case LoteTorpedo::Revenda:
      for (const QStringList& l : linhasTorpedo(Rede, QStringLiteral("select id_revenda,Celular,fantasia from revenda "
                                                                     "where Celular<>'' and demissao is null")))
        d << DestinoTorpedo{QStringLiteral("revenda"), QStringLiteral("id_revenda"), l[0], l[2],
                            QStringLiteral("revenda"), l[0], QStringLiteral("id_revenda"), QStringLiteral("Revenda"),
                            l[1], QStringLiteral("Informativo para Revenda")};
      break;
    case LoteTorpedo::EquipeKelvor:
      for (const QStringList& l : linhasTorpedo(Rede, QStringLiteral("select id_vendedor,fonecelular,nome from vendedor "
                                                                     "where FoneCelular<>'' and demissao is null")))
        d << DestinoTorpedo{QStringLiteral("vendedor"), QStringLiteral("id_vendedor"), l[0], l[2],
                            QStringLiteral("vendedor"), l[0], QStringLiteral("id_vendedor"),
                            QStringLiteral("Equipe Kelvor"), l[1], QStringLiteral("Informativo para Kelvor")};
      break;
    case LoteTorpedo::ClienteContrato: {
      const QList<QStringList> contratos = linhasTorpedo(
          Rede, QStringLiteral("select status,cliente,coalesce(empresa,'') from clicont where status<>'Cessão' and "
                               "status<>'faliu' and status<>'sumiu' and status<>'trocou' order by cliente"));
      int n = 0;
      for (const QStringList& c : contratos) {
        if (++n % 100 == 0) QCoreApplication::processEvents();
        const QStringList cliente =
            // The customer of the contract's company, else the first of the name.
            linhasTorpedo(Rede, QStringLiteral("select celular,id_cliente from cliente where fantasia=:f") +
                                    EmpresaPrimeiroSql(),
                          {{QStringLiteral("f"), c[1]}, {QStringLiteral("empresa"), c.value(2)}})
                .value(0);
        // A customer not registered, or without a mobile, gets nothing.
        if (cliente.isEmpty() || cliente[0].trimmed().isEmpty()) continue;
        d << DestinoTorpedo{QStringLiteral("cliente"), QStringLiteral("id_cliente"), cliente[1], c[1],
                            QStringLiteral("cliente"), cliente[1], QStringLiteral("id_cliente"),
                            QStringLiteral("Contrato"), cliente[0], QStringLiteral("Informativo para cliente")};
      }
      break;
    }
    case LoteTorpedo::Nenhum:
      break;
  }
  return d;
}

int GravaLoteTorpedo(const SessaoPrograma& Sessao, const QList<DestinoTorpedo>& Destinos, const QString& Texto,
                     const std::function<void(int, int)>& Progresso) {
  int gravados = 0, feitos = 0;
  for (const DestinoTorpedo& d : Destinos) {
    if (GravaTorpedo(Sessao, d.TabelaDoc, d.CampoDoc, d.IdDoc, d.NomeDestino, d.TabelaDestino, d.IdDestino,
                     d.CampoDestino, d.Origem, d.Assunto, d.Telefone, Texto, QString(), QString(), QString(),
                     QString()))
      ++gravados;
    if (Progresso) Progresso(++feitos, int(Destinos.size()));
  }
  return gravados;
}

DisparadorTorpedo::DisparadorTorpedo(const SessaoPrograma& Sessao, Envio Envia, Agenda Agendar)
    : sessao_(Sessao),
      rede_(Sessao.Rede),
      envia_(std::move(Envia)),
      agenda_(std::move(Agendar)),
      trava_(std::make_unique<TTravaRede>(QStringLiteral("disparo de torpedos"))) {}

DisparadorTorpedo::~DisparadorTorpedo() { *vivo_ = false; }

bool DisparadorTorpedo::Passo(std::function<void(const PassoTorpedo&)> Inicio,
                              std::function<void(const PassoTorpedo&)> Fim) {
  if (andamento_) return false;
  if (!trava_->Toma(rede_)) return false;
  andamento_ = true;
  passo_ = {};
  fim_ = std::move(Fim);
  // Whatever throws on the way ends the pass: the lock and the dispatcher are freed.
  try {
    QList<QStringList> fila;
    try {
      // A row taken whose result was not written is marked first, sent or failed
      // as it ended, and never taken again.
      for (auto i = naoMarcados_.begin(); i != naoMarcados_.end();) {
        marcaResultado(i->Recno, i->Enviado, i->Erro);
        i = naoMarcados_.erase(i);
      }
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Torpedo"), QStringLiteral("torpedo sem resultado gravado: ") + e.Message());
    }
    QString fora;
    ValoresTorpedo valores;
    for (qsizetype i = 0; i < naoMarcados_.size(); ++i) {
      const QString nome = QStringLiteral("n%1").arg(i);
      fora += (fora.isEmpty() ? QStringLiteral(" and recno not in (:") : QStringLiteral(",:")) + nome;
      valores.push_back({nome, naoMarcados_[i].Recno});
    }
    if (!fora.isEmpty()) fora += u')';
    try {
      // A row taken by a pass that never ended (the program closed or fell while
      // sending it; the lock, held now, says no pass runs elsewhere) is shown as
      // failed: whether it went out is not known, and it is not sent again.
      executaTorpedo(rede_,
                     QStringLiteral("update torpedo set erro='Erro',erroenvio=:e where enviado is not null and erro "
                                    "is null") +
                         fora,
                     [&] {
                       ValoresTorpedo v = valores;
                       v.push_back({QStringLiteral("e"), ErroEnvioInterrompido});
                       return v;
                     }());
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Torpedo"), QStringLiteral("torpedos interrompidos: ") + e.Message());
    }
    try {
      fila = linhasTorpedo(rede_,
                           QStringLiteral("select recno,telefone,mensagem,nomedestino from torpedo where enviado "
                                          "is null") +
                               fora + QStringLiteral(" order by recno limit 0,1"),
                           valores);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Torpedo"), QStringLiteral("fila de torpedos: ") + e.Message());
    }
    // The row is taken before it is sent, by writing its "enviado" while it is
    // still queued: one deleted at another workstation meanwhile is not sent, and
    // one taken here can no longer be deleted there (its deletion counts no row).
    if (!fila.isEmpty() &&
        ExecutaOrganizador(rede_, QStringLiteral("update torpedo set enviado=now() where recno=:r and enviado is null"),
                           {{QStringLiteral("r"), fila[0][0].toLongLong()}}) == 0)
      fila.clear();
    if (fila.isEmpty()) {
      conclui();
      return true;
    }
    passo_.Tomado = true;
    passo_.Recno = fila[0][0].toLongLong();
    passo_.Telefone = fila[0][1];
    passo_.Mensagem = fila[0][2];
    passo_.NomeDestino = fila[0][3];
    if (Inicio) Inicio(passo_);
    tenta(1);
  } catch (const std::exception& e) {
    passo_.Erro = QString::fromUtf8(e.what()).left(150);
    conclui();
  }
  return true;
}

void DisparadorTorpedo::tenta(int n) {
  passo_.Tentativas = n;
  std::weak_ptr<bool> vivo = vivo_;
  envia_(passo_.Telefone, passo_.Mensagem, [this, n, vivo](bool Enviado, const QString& Erro) {
    if (vivo.expired()) return;
    if (Enviado) {
      passo_.Enviado = true;
      return conclui();
    }
    passo_.Erro = Erro;
    if (n < Tentativas) {
      agenda_(IntervaloMs, [this, n, vivo] {
        if (vivo.expired()) return;
        try {
          trava_->Renova();
          tenta(n + 1);
        } catch (const std::exception& e) {
          passo_.Erro = QString::fromUtf8(e.what()).left(150);
          conclui();
        }
      });
      return;
    }
    conclui();
  });
}

void DisparadorTorpedo::marcaResultado(qint64 Recno, bool Enviado, const QString& Erro) {
  if (!Enviado)
    executaTorpedo(rede_, QStringLiteral("update torpedo set erroenvio=:e where recno=:r"),
                   {{QStringLiteral("e"), Erro.left(150)}, {QStringLiteral("r"), Recno}});
  executaTorpedo(rede_, QStringLiteral("update torpedo set enviado=now(),erro=:s where recno=:r"),
                 {{QStringLiteral("s"), Enviado ? QStringLiteral("Ok") : QStringLiteral("Erro")},
                  {QStringLiteral("r"), Recno}});
}

void DisparadorTorpedo::conclui() {
  if (!andamento_) return;  // the pass already ended
  andamento_ = false;
  if (passo_.Tomado) {
    try {
      marcaResultado(passo_.Recno, passo_.Enviado, passo_.Erro);
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Torpedo"), QStringLiteral("torpedo %1: ").arg(passo_.Recno) + e.Message());
      // Not marked: kept here, so the next pass marks it (sent or failed) instead
      // of leaving it taken with no result.
      naoMarcados_ << ResultadoPendente{passo_.Recno, passo_.Enviado, passo_.Erro};
    }
    if (!passo_.Enviado && Modulo == u"KELVOR HALVANI TOVARIN") {
      try {
        const QStringList destino =
            linhasTorpedo(rede_, QStringLiteral("select nomearqdestino,telefone,nomedestino from torpedo where recno=:r"),
                          {{QStringLiteral("r"), passo_.Recno}})
                .value(0);
        const QString agora = AgoraServidor(rede_).DataHoraTexto;
        const SorteioNumero sorteio{rede_, NumeracaoMultiEmpresa, sessao_.Maquina, sessao_.Apelido()};
        CriaAtendimento(
            rede_, sessao_.Apelido(), sessao_.Empresa,
            ProximoNumeroAtividade(sorteio, sessao_.Empresa), QStringLiteral("Torpedo"),
            QStringLiteral("NORMAL"), QStringLiteral("KELVOR"), QStringLiteral("9.99.999"), destino.value(2),
            QStringLiteral("O MESMO"),
            QStringLiteral("Telefone de ") + destino.value(0) + QStringLiteral(" errado ") + destino.value(1),
            QString(), agora, sessao_.Apelido(), QString(), Currency(0), QString());
      } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Torpedo"), QStringLiteral("chamado do torpedo %1: ").arg(passo_.Recno) +
                                                QString::fromUtf8(e.what()));
      }
    }
  }
  try {
    trava_->Libera();
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("Torpedo"), QStringLiteral("trava dos torpedos: ") + QString::fromUtf8(e.what()));
  }
  auto fim = std::move(fim_);
  fim_ = nullptr;
  if (fim) fim(passo_);
}
