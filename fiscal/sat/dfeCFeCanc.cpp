#include "fiscal/sat/dfeCFeCanc.h"

#include "fiscal/sat/dfeCFeCancR.h"
#include "fiscal/sat/dfeCFeCancW.h"

namespace cfecanc {

TCFeCanc::TCFeCanc() { Clear(); }

void TCFeCanc::Clear() {
  infCFe.Clear();
  Ide.Clear();
  Emit.Clear();
  LimparVenda();
}

void TCFeCanc::LimparVenda() {
  XMLTexto.clear();
  CaminhoArquivo.clear();
  Ide.cNF = 0;
  Ide.nCFe = 0;
  Ide.DataHora = 0;
  Ide.cDV = 0;
  Ide.assinaturaQRCODE.clear();
  Dest = TDest();
  Total = TTotal();
  InfAdic.obsFisco.Clear();
  signature.Clear();
}

QString TCFeCanc::GerarXML(bool SomenteDadosVenda) {
  TCFeCancW escritor(this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.GerarXml(SomenteDadosVenda);
  XMLTexto = escritor.Gerador.ArquivoFormatoXML;
  return XMLTexto;
}

QString TCFeCanc::ObterXML() { return XMLTexto.isEmpty() ? GerarXML(false) : XMLTexto; }

void TCFeCanc::CarregarXML(const QString& Texto) {
  TCFeCancR leitor(this);
  leitor.Leitor.Arquivo = Texto;
  leitor.LerXml();
  XMLTexto = Texto;
}

bool TCFeCanc::SalvarArquivo(const QString& Caminho) {
  CaminhoArquivo = Caminho;
  if (Caminho.isEmpty()) return true;
  cfe::CFeGravarTexto(Caminho, ObterXML());
  return true;
}

}  // namespace cfecanc
