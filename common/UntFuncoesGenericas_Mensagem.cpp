#include "common/UntFuncoesGenericas_Mensagem.h"

#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

// First form of the message routine: the dialog goes through the dialog service;
// the log, the focus and the dataset are completed with the database and screen
// layers.
QString MostraMensagem(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas,
                       TColor CorFonte, int Tempo, int Largura, QWidget* CampoFoco, bool GravaNoLog,
                       QWidget* ControleFrente, TDataSet* Consulta, int Topo, const QString& Padrao) {
  kv::PedidoMensagem p;
  p.texto = Texto;
  p.titulo = Titulo;
  p.tipo = Tipo;
  p.linhas = Linhas;
  p.corFonte = CorFonte;
  p.tempo = Tempo;
  p.largura = Largura;
  p.topo = Topo;
  QString resposta = kv::apresentaMensagem(p);
  if (!p.pergunta()) resposta = QStringLiteral("NAO");
  if (CampoFoco && Tipo != QLatin1String("?")) Abort();
  return resposta;
}
