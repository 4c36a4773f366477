#include "fiscal/nfe/NfePreviaDanfe.h"

#include <memory>

#include "common/UntFuncoesImpressao.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeFluxo.h"

namespace nfetela {

bool PreviaDanfeXml(const QString& Xml, QObject* Formulario, QString* Erro, const QString& Empresa) {
  TKvNFeDANFeRL danfe;
  TKvNFe nfe;
  danfe.Componente = &nfe;
  danfe.Opcoes.CasasQtde = 4;
  danfe.Opcoes.CasasVenda = 4;
  if (!Empresa.trimmed().isEmpty()) {
    const CasasDanfe casas = CasasDanfeDaEmpresa(Empresa.trimmed());
    danfe.Opcoes.CasasQtde = casas.Qtde;
    danfe.Opcoes.CasasVenda = casas.Venda;
  }
  danfe.MostraPreview = true;
  danfe.Visualiza = [Formulario](const kv::rel::Paginas& P) {
    VisualizaPaginas(Formulario, std::make_shared<const kv::rel::Paginas>(P));
  };
  nfe.DANFE = &danfe;
  nfe.NotasFiscais().Clear();
  bool lida = false;
  try {
    lida = nfe.NotasFiscais().LoadFromString(Xml) && nfe.NotasFiscais().Count() > 0;
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return false;
  }
  if (!lida) {
    if (Erro) *Erro = QStringLiteral("O arquivo não contém uma NF-e");
    return false;
  }
  nfe.NotasFiscais().Imprimir();
  return true;
}

}  // namespace nfetela
