<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>빠른 설치</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>동의하기</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Orv 라이센스 계약</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>사용자 정의 경로</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>디렉토리를 선택하십시오</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>자동으로 시작하십시오</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>바로 가기를 만듭니다</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치 ...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>원 클릭 가속</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>단순한</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>사용하기 쉬운</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>안정된</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>스마트 클라우드 가속</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>낮은 대기 시간</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>동결 없음</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>다중 플랫폼, 완전 호환</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>새로운 세대 가속 엔진 다중 플랫폼 네트워크에 적응</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>설치 완료</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>지금 시도해보십시오</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>설치 실패</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>파일을 설치 폴더에 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>다른 폴더 선택</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>설치할 폴더의 전체 경로를 입력하십시오.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>이 폴더에는 설치할 수 없습니다: 시스템 폴더 또는 홈 폴더입니다.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>설치 프로그램이 실행되는 폴더 밖의 폴더를 선택하십시오.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>이 폴더는 비어 있지 않으며 이전 설치가 없습니다. 빈 폴더를 선택하십시오.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>폴더 경로에는 = : % 또는 제어 문자를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>이 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>메뉴 및 자동 시작 항목을 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>여유 공간이 부족합니다: %1 필요, %2 사용 가능.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>관리자 권한으로 계속</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>설치하려면 라이센스 계약에 동의하십시오.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>설치가 아직 끝나지 않았습니다. 중지하시겠습니까?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>중지하면 컴퓨터가 이전 상태로 유지됩니다.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>중지하는 중...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>계속 설치</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>실행 스크립트와 설치 기록을 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>새 설치를 제자리로 옮길 수 없습니다.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>설치는 완료되었지만 메뉴 및 자동 시작 항목을 모두 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>이 폴더 또는 상위 폴더를 다른 계정이 소유하거나 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>이 폴더에서는 관리자로 설치 프로그램을 다시 시작할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%2 MB 중 %1 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>설치 프로그램이 이미 실행 중입니다.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>폴더 이름이 너무 깁니다.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>이 폴더에는 설치할 수 없습니다.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>다른 설치 또는 제거 프로그램이 이 폴더에서 작업 중입니다.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>남은 시간: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>자세히</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>설치 위치: %1</translation>
    </message>
</context>
</TS>
